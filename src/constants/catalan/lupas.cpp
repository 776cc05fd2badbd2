// G = (19 Q + T) / (18 Q), from the sums of lupas.h.

#include "constants/catalan/lupas.h"

#include "bignum/progress.h"
#include "constants/catalan/catalan.h"
#include "constants/series/quotient.h"
#include "runtime/console.h"
#include "runtime/timing.h"

namespace vandrelith {
namespace {

BigFloat compute(AllocationHeap* heap, u64 words, u32 k, ComputationMode mode, bool show) {
  const u64 p = words + 2;
  if (show) {
    print("Computing: Catalan's Constant\n\nAlgorithm: Lupas Formula\n\n");
    progress_reset();
    print_term_count("Summing Series:  ", term_count(Lupas{}, p));
  }
  const i64 start = start_timer();
  auto [T, Q, P] = sum_series(heap, Lupas{}, p, {series_thread_depth(k), mode, show});

  if (show) {
    progress_clear();
    print("Finalizing...");
  }
  series_fraction(heap, &T, &Q, 19, 18, p, mode);
  series_divide(heap, &T, &Q, p, k, mode, show, p);

  if (show) {
    progress_print_time();
    print("\nCatalan's Constant Time: ");
    print_seconds(elapsed_seconds(start));
  }
  return T;
}

}  // namespace

void catalan_lupas_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print) {
  *out = compute(heap, words, k, ComputationMode::ram_only, print);
}

void catalan_lupas_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k) {
  *out = compute(heap, words, k, ComputationMode::basic_swap, true);
}

}  // namespace vandrelith
