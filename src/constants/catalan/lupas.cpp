// G = (19 Q + T) / (18 Q), from the sums of lupas.h.

#include "constants/catalan/lupas.h"

#include "constants/catalan/catalan.h"
#include "constants/series/quotient.h"

namespace vandrelith {
namespace {

// Hands the Lupas series, its titles and the run's settings to the shared quotient driver, which
// returns the finished constant. The RAM and swapping entry points both come through here and
// differ in the mode they pass and in whether the output is optional.
BigFloat compute(AllocationHeap* heap, u64 words, u32 k, ComputationMode mode, bool show) {
  return series_quotient_run(heap, Lupas{},
                             {"Catalan's Constant", "Lupas Formula", "\nCatalan's Constant Time: "},
                             words, k, mode, show);
}

}  // namespace

void catalan_lupas_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print) {
  *out = compute(heap, words, k, ComputationMode::ram_only, print);
}

void catalan_lupas_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k) {
  *out = compute(heap, words, k, ComputationMode::basic_swap, true);
}

}  // namespace vandrelith
