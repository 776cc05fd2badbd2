// The iteration of the AGM in RAM and on disk. It stops once the pair that entered an iteration
// agreed in half the working words, and prints its own status line.

#include "bignum/agm.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "bignum/newton.h"
#include "bignum/progress.h"
#include "runtime/console.h"

namespace vandrelith {
namespace {

// Every iteration cuts its results, and there are a few dozen of them.
constexpr u64 extra_words = 8;

void print_iteration(u32 iteration, i64 agreeing_words) {
  progress_clear();
  print("AGM Iteration:  ");
  print_uint(iteration);
  print(agreeing_words < 0 ? "  ( -" : "  ( ");
  print_grouped(decimal_digits_in(std::abs(agreeing_words)));
  print(" )");
}

// b = sqrt(a b), as a b / sqrt(a b); releases a. `other` is the one further number that is alive.
void geometric_mean(AllocationHeap* heap, BigFloat* a, BigFloat* b, BigFloat* other, u64 p,
                    u32 levels, ComputationMode mode) {
  bigfloat_set_aside(mode, other, a, b);
  bigfloat_mul_inplace(heap, a, b, p, levels);
  bigfloat_release(b);
  if (mode == ComputationMode::ram_only) {
    bigfloat_compact(other, a);
    bigfloat_invsqrt(heap, a, b, p, levels, false);
  } else {
    bigfloat_swap_out(a);
    bigfloat_invsqrt_swap(heap, a, b, p, 0, levels, false);
    bigfloat_swap_out(a, b);
  }
  bigfloat_mul_inplace(heap, b, a, p, levels);
  bigfloat_release(a);
}

// Convergence is quadratic: a pair that enters an iteration agreeing in half its words leaves it
// agreeing in all. Equal numbers have no position at which they differ, and need no iteration.
void iterate(AllocationHeap* heap, BigFloat* a, BigFloat* b, u64 p, u32 levels, bool show_progress,
             ComputationMode mode) {
  const i64 enough_words = i64(p / 2) + 5;
  for (u32 iteration = 0; bigfloat_compare_abs(heap, a, b) != 0; ++iteration) {
    BigFloat mean;
    const i64 difference = bigfloat_add_agree(heap, a, b, &mean, p);
    bigfloat_mul_pow2(heap, &mean, -1);
    geometric_mean(heap, a, b, &mean, p, levels, mode);
    *a = mean;

    const auto [lower_top, higher_top] = std::minmax({bigfloat_top(*a), bigfloat_top(*b)});
    if (show_progress) print_iteration(iteration, lower_top - difference);
    if (higher_top - difference >= enough_words) return;
  }
}

}  // namespace

void agm(AllocationHeap* heap, BigFloat* a, BigFloat* b, u64 p, u32 levels, bool show_progress) {
  iterate(heap, a, b, p + extra_words, levels, show_progress, ComputationMode::ram_only);
}

void agm_swap(AllocationHeap* heap, BigFloat* a, BigFloat* b, u64 p, u32 levels) {
  iterate(heap, a, b, p + extra_words, levels, true, ComputationMode::basic_swap);
}

}  // namespace vandrelith
