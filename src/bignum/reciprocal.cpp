// 1/x by y <- y + y (1 - x y).

#include "bignum/newton.h"
#include "bignum/newton_step.h"

namespace vandrelith {
namespace {

using enum ComputationMode;

// Refines a reciprocal by recursion: each level first gets an estimate at a lower precision, then
// one step raises it to p words, and the recursion ends in a double at p = 1. The swapping form
// goes down with its numbers on disk until a level no longer needs it, then continues in RAM. The
// in-place forms take the last step themselves, so that x can be consumed there; the lower levels
// must keep it.
enum class Operand { keep, consume };

void reciprocal_step(AllocationHeap* heap, BigFloat* x, Operand operand, BigFloat* y,
                     const NewtonStep& step) {
  bigfloat_set_aside(step.mode, x, y);
  BigFloat r;
  bigfloat_mul(heap, x, y, &r, step.precision, step.levels);
  // The product was the last use of x. The residual and the correction work from r and y, so x's
  // memory is given back before they start.
  if (operand == Operand::consume) bigfloat_release(x);
  bigfloat_set_aside(step.mode, x, y);
  newton_residual(heap, &r, step);
  newton_correct(heap, y, &r, step);
}

}  // namespace

void bigfloat_reciprocal(AllocationHeap* heap, BigFloat* x, BigFloat* y, u64 p, u32 levels,
                         bool show_progress) {
  if (p == 1) {
    i64 exponent = 0;
    const double top = bigfloat_is_zero(*x) ? 0 : bigfloat_to_double(heap, x, &exponent);
    bigfloat_from_double(heap, y, 1 / top);
    // With x = top * B^e the result is 1/top * B^-e: 4 * B^2 gives 0.25 * B^-2.
    y->exponent -= exponent;
  } else {
    newton_lower_level(p, show_progress,
                       [&](u64 d) { bigfloat_reciprocal(heap, x, y, d, levels, show_progress); });
  }
  // The estimate from the double at p = 1 goes through this step too.
  reciprocal_step(heap, x, Operand::keep, y, newton_step_to(p, levels, ram_only));
}

void bigfloat_reciprocal_swap(AllocationHeap* heap, BigFloat* x, BigFloat* y, u64 p, u32 depth,
                              u32 levels, bool show_progress) {
  if (!newton_level_swaps(p, depth)) {
    const ProgressMark in_ram(show_progress, ':');
    return bigfloat_reciprocal(heap, x, y, p, levels, show_progress);
  }
  newton_lower_level(p, show_progress, [&](u64 d) {
    bigfloat_reciprocal_swap(heap, x, y, d, depth + 1, levels, show_progress);
  });
  reciprocal_step(heap, x, Operand::keep, y, newton_step_to(p, levels, basic_swap));
  bigfloat_swap_out(y);
}

void bigfloat_reciprocal_inplace(AllocationHeap* heap, BigFloat* x, u64 p, u32 levels,
                                 bool show_progress) {
  BigFloat y;
  if (p <= 2) {
    bigfloat_reciprocal(heap, x, &y, p, 0, false);
  } else {
    newton_lower_level(p, show_progress,
                       [&](u64 d) { bigfloat_reciprocal(heap, x, &y, d, levels, show_progress); });
    reciprocal_step(heap, x, Operand::consume, &y, newton_step_to(p, levels, ram_only));
  }
  // After the small case x still holds its number; after the large one the step has released it.
  bigfloat_replace(x, y);
}

void bigfloat_reciprocal_inplace_swap(AllocationHeap* heap, BigFloat* x, u64 p, u32 levels,
                                      bool show_progress) {
  if (!newton_level_swaps(p, 0)) return bigfloat_reciprocal_inplace(heap, x, p, 0, false);
  BigFloat y;
  // This function is depth 0 itself, so the recursion starts at depth 1.
  newton_lower_level(p, show_progress, [&](u64 d) {
    bigfloat_reciprocal_swap(heap, x, &y, d, 1, levels, show_progress);
  });
  // The step releases x, so the assignment after it overwrites nothing that is still owned.
  reciprocal_step(heap, x, Operand::consume, &y, newton_step_to(p, levels, basic_swap));
  *x = y;
}

}  // namespace vandrelith
