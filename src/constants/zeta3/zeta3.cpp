#include "constants/zeta3/zeta3.h"

#include <string>

#include "bignum/progress.h"
#include "constants/series/quotient.h"
#include "constants/zeta3/zeta3_series.h"
#include "runtime/console.h"
#include "runtime/timing.h"

namespace vandrelith {
namespace {

// The sums of all terms but the first are negative, so T is.
template <class Series>
BigFloat compute_zeta3(AllocationHeap* heap, u64 words, u32 k, ComputationMode mode, bool show) {
  const u64 p = words + 2;
  if (show) {
    print(std::string("Computing: Zeta(3) (Apery's Constant)\n\nAlgorithm: ") + Series::name +
          "\n\n");
    progress_reset();
    print_term_count("Summing Series:  ", term_count(Series{}, p));
  }
  const i64 start = start_timer();
  auto [T, Q, P] = sum_series(heap, Series{}, p, {series_thread_depth(k), mode, show});

  if (show) {
    progress_clear();
    print("Finalizing...");
  }
  series_fraction(heap, &T, &Q, Series::first_term, Series::divisor, p, mode);
  series_divide(heap, &T, &Q, p, k, mode, show, p);

  if (show) {
    progress_print_time();
    print("\nZeta(3) Time: ");
    print_seconds(elapsed_seconds(start));
  }
  return T;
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
