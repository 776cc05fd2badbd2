// ArcCoth(x) = (Q + T) / (x Q), from the products of its series, whose sum leaves out 1/x.

#include "constants/log/arccoth.h"

#include <string>

#include "bignum/progress.h"
#include "constants/series/quotient.h"
#include "runtime/console.h"

namespace vandrelith {

BigFloat arccoth(AllocationHeap* heap, u32 x, u64 p, u32 k, ComputationMode mode, bool print) {
  const ArcCoth series(x);
  if (print) vandrelith::print("ArcCoth( " + std::to_string(x) + " ):  ");
  auto [T, Q, P] = sum_series_shown(heap, series, "", p, k, mode, print);

  if (print) progress_clear();
  series_fraction(heap, &T, &Q, 1, x, p, mode);
  series_divide(heap, &T, &Q, p, std::min(k, thread_levels), mode, print, T.mantissa.length);
  if (print) progress_print_time();
  return T;
}

}  // namespace vandrelith
