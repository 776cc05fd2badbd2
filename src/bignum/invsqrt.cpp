// 1/sqrt(x) by y <- y + y (1 - x y^2) / 2, which needs no division.

#include <cmath>

#include "bignum/newton.h"
#include "bignum/newton_step.h"
#include "words/limb.h"

namespace vandrelith {
namespace {

using enum ComputationMode;

void multiply_by(AllocationHeap* heap, BigFloat* t, u32 n, const NewtonStep& step) {
  bigfloat_mul_u32_inplace(heap, t, n, step.precision);
}

// Overloads on the radicand's type let one template, invsqrt_step, serve both a machine word and a
// BigFloat. Here t is set aside and compacted before the full-length product.
void multiply_by(AllocationHeap* heap, BigFloat* t, BigFloat* x, const NewtonStep& step) {
  bigfloat_set_aside(step.mode, t);
  bigfloat_compact(t);
  bigfloat_mul_inplace(heap, t, x, step.precision, step.levels);
}

// Needs y already good to about half of the step's precision, and refines it in place. With x = 4
// and y = 0.49, x y^2 is 0.9604, the residual 0.0396 and its half 0.0198, so y becomes 0.499702.
template <class Radicand>
void invsqrt_step(AllocationHeap* heap, Radicand x, BigFloat* y, const NewtonStep& step) {
  bigfloat_set_aside(step.mode, y);
  BigFloat r;
  bigfloat_square(heap, y, &r, step.precision, step.levels);
  multiply_by(heap, &r, x, step);
  newton_residual(heap, &r, step);
  bigfloat_mul_pow2(heap, &r, -1);
  newton_correct(heap, y, &r, step);
}

}  // namespace

void invsqrt_u32(AllocationHeap* heap, u32 n, BigFloat* y, u64 p, u32 levels, bool show_progress) {
  if (p == 1) {
    bigfloat_from_double(heap, y, 1 / std::sqrt(double(n)));
  } else {
    newton_lower_level(p, show_progress,
                       [&](u64 d) { invsqrt_u32(heap, n, y, d, levels, show_progress); });
  }
  // Runs after the double seed too, so even p = 1 gets one step.
  invsqrt_step(heap, n, y, newton_step_to(p, levels, ram_only));
}

void invsqrt_u32_swap(AllocationHeap* heap, u32 n, BigFloat* y, u64 p, u32 levels) {
  const auto in_ram = [&](u64 words) {
    const ProgressMark mark(true, ':');
    invsqrt_u32(heap, n, y, words, levels, true);
  };
  // Only the top step may use the disk; the levels beneath it run in RAM.
  if (!newton_level_swaps(p, 0)) return in_ram(p);
  newton_lower_level(p, true, in_ram);
  invsqrt_step(heap, n, y, newton_step_to(p, levels, basic_swap));
}

void bigfloat_invsqrt(AllocationHeap* heap, BigFloat* x, BigFloat* y, u64 p, u32 levels,
                      bool show_progress) {
  if (p == 1) {
    i64 exponent = 0;
    const double top = bigfloat_is_zero(*x) ? 0 : bigfloat_to_double(heap, x, &exponent);
    bigfloat_from_double(heap, y, 1 / std::sqrt(top));
    // The root halves the exponent of x, which counts words: with 32-bit words, an exponent of 3
    // scales y by 2^-48. A negative exponent scales it up.
    bigfloat_mul_pow2(heap, y, -exponent * i64{word_bits / 2});
  } else {
    newton_lower_level(p, show_progress,
                       [&](u64 d) { bigfloat_invsqrt(heap, x, y, d, levels, show_progress); });
  }
  invsqrt_step(heap, x, y, newton_step_to(p, levels, ram_only));
}

void bigfloat_invsqrt_swap(AllocationHeap* heap, BigFloat* x, BigFloat* y, u64 p, u32 depth,
                           u32 levels, bool show_progress) {
  if (!newton_level_swaps(p, depth)) return bigfloat_invsqrt(heap, x, y, p, levels, show_progress);
  newton_lower_level(p, show_progress, [&](u64 d) {
    bigfloat_invsqrt_swap(heap, x, y, d, depth + 1, levels, show_progress);
  });
  // Waits until the lower levels have read x; the coming step squares y before it needs x.
  bigfloat_swap_out(x);
  invsqrt_step(heap, x, y, newton_step_to(p, levels, basic_swap));
}

}  // namespace vandrelith
