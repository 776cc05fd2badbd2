// What the two Newton iterations share. Both have the form y <- y + y r, where the residual r is
// about the relative error of y. If y is good to d words, r starts d words down, so the correction
// y r is needed to d words only.

#pragma once

#include "bignum/bigfloat.h"
#include "bignum/progress.h"

namespace vandrelith {

// Below this precision nothing is worth swapping.
inline constexpr u64 newton_swap_min_words = 1000;

// The levels at depths 0 and 1 hold three quarters of the words; the deeper ones stay in RAM.
constexpr bool newton_level_swaps(u64 p, u32 depth) {
  return p >= newton_swap_min_words && depth <= 1;
}

struct NewtonStep {
  u64 precision;
  u64 correction_precision;
  u32 levels;
  ComputationMode mode;
};

// One more than half, so that the errors of the cuts cannot build up from level to level.
constexpr u64 half_precision(u64 p) { return p == 2 ? 1 : p / 2 + 1; }

// The step that ends at p words. The first, from a double, has words to spare.
constexpr NewtonStep newton_step_to(u64 p, u32 levels, ComputationMode mode) {
  if (p == 1) return {4, 4, 0, mode};
  return {p + guard_words, half_precision(p), levels, mode};
}

// Runs compute(d) for the half precision d of p, marked on the status line, and reports it.
template <class Compute>
void newton_lower_level(u64 p, bool show_progress, Compute compute) {
  const u64 d = half_precision(p);
  {
    const ProgressMark waiting(show_progress, '0');
    compute(d);
  }
  if (show_progress) progress_print("Iterating: ", decimal_digits_in(d));
}

// s = 1 - s.
inline void newton_residual(AllocationHeap* heap, BigFloat* s, const NewtonStep& step) {
  BigFloat r;
  bigfloat_set_u64(heap, &r, 1);
  bigfloat_sub_inplace(heap, &r, s, step.precision);
  bigfloat_replace(s, r);
}

// y = y + y r; releases r.
inline void newton_correct(AllocationHeap* heap, BigFloat* y, BigFloat* r, const NewtonStep& step) {
  bigfloat_set_aside(step.mode, r, y);
  bigfloat_compact(r, y);
  bigfloat_mul_inplace(heap, r, y, step.correction_precision, step.levels);
  bigfloat_add_inplace(heap, y, r, step.precision);
  bigfloat_release(r);
  bigfloat_compact(y);
}

}  // namespace vandrelith
