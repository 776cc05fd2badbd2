// Both formulas are quotients (c Q + T) / (m Q) of the series of zeta3_series.h, run by
// series_quotient_run under one title; the drivers and the estimate are in zeta3_drivers.cpp.

#include "constants/zeta3/zeta3.h"

#include "constants/series/quotient.h"
#include "constants/zeta3/zeta3_series.h"

namespace vandrelith {
namespace {

template <class Series>
BigFloat compute_zeta3(AllocationHeap* heap, u64 words, u32 k, ComputationMode mode, bool show) {
  return series_quotient_run(heap, Series{},
                             {"Zeta(3) (Apery's Constant)", Series::name, "\nZeta(3) Time: "},
                             words, k, mode, show);
}

}  // namespace

void zeta3_az1_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print) {
  *out = compute_zeta3<ZetaFormula1>(heap, words, k, ComputationMode::ram_only, print);
}

void zeta3_az1_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k) {
  *out = compute_zeta3<ZetaFormula1>(heap, words, k, ComputationMode::basic_swap, true);
}

void zeta3_az2_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print) {
  *out = compute_zeta3<ZetaFormula2>(heap, words, k, ComputationMode::ram_only, print);
}

void zeta3_az2_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k) {
  *out = compute_zeta3<ZetaFormula2>(heap, words, k, ComputationMode::basic_swap, true);
}

}  // namespace vandrelith
