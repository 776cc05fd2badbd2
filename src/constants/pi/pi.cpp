// Pi = m Q / (a Q + T) x 1/sqrt(r), from the products of either series.

#include "constants/pi/pi.h"

#include "bignum/newton.h"
#include "bignum/progress.h"
#include "constants/pi/pi_series.h"
#include "constants/series/quotient.h"
#include "runtime/console.h"

namespace vandrelith {
namespace {

// Ends the step on the status line with its time, and begins another.
void next_step(std::string_view caption) {
  // The time belongs to the step that has just ended, so it is printed before the line is cleared
  // and the progress reset.
  progress_print_time();
  progress_clear();
  print(caption);
  progress_reset();
}

template <class Series>
BigFloat compute_pi(AllocationHeap* heap, u64 words, u32 k, ComputationMode mode, bool show) {
  const u64 p = words + 2;
  auto [products, start] = series_run_begin(heap, Series{}, "Pi", Series::name, p, k, mode, show);
  auto& [T, Q, P] = products;
  // Leaves the numerator m Q in Q and the denominator a Q + T in T. With Ramanujan's constants and
  // T = 0 the quotient is 9801 / 1103 = 8.88577, and dividing by sqrt(8) already gives 3.141593.
  series_fraction(heap, &T, &Q, Series::first_term, Series::multiplier, p, mode);
  BigFloat pi = Q;
  series_divide(heap, &pi, &T, p, k, mode, show, p);
  // The quotient is not needed again until the final multiply, so it makes room for the inverse
  // square root.
  bigfloat_set_aside(mode, &pi);

  if (show) next_step("InvSqrt...\n");
  BigFloat root;
  // The swapping variant takes no print flag, and its callers here always pass show as true.
  if (mode == ComputationMode::ram_only) {
    invsqrt_u32(heap, Series::radicand, &root, p, k, show);
  } else {
    invsqrt_u32_swap(heap, Series::radicand, &root, p, k);
  }

  if (show) next_step("Final Multiply...\n");
  bigfloat_set_aside(mode, &root);
  bigfloat_compact(&root);
  // The product replaces the quotient in pi, so the root has had its last use and can be released.
  bigfloat_mul_inplace(heap, &pi, &root, p, k);
  bigfloat_release(&root);

  // Uses the start from series_run_begin, so the time spans the series, the division, the root and
  // the final product.
  series_run_end("\nCompute Pi Time: ", start, show);
  return pi;
}

}  // namespace

void pi_chudnovsky_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print) {
  *out = compute_pi<Chudnovsky>(heap, words, k, ComputationMode::ram_only, print);
}

void pi_chudnovsky_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k) {
  *out = compute_pi<Chudnovsky>(heap, words, k, ComputationMode::basic_swap, true);
}

void pi_ramanujan_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print) {
  *out = compute_pi<Ramanujan>(heap, words, k, ComputationMode::ram_only, print);
}

void pi_ramanujan_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k) {
  *out = compute_pi<Ramanujan>(heap, words, k, ComputationMode::basic_swap, true);
}

}  // namespace vandrelith
