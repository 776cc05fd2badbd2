// Each thread multiplies its elements from the last to the first, and an array is halved onto a new
// thread while it has 10,000 words or more. The value 2^N, which the plan's products do not take,
// is -1: its products are negations.

#include "transforms/ntt/pointwise.h"

#include "transforms/ntt/pointwise_plan.h"
#include "transforms/ntt/ring.h"
#include "transforms/ntt/threads.h"

namespace vandrelith {
namespace {

// The words of an array that is worth halving onto a new thread.
constexpr u64 split_words_min = 10'000;

// Calls multiply(j, scratch) for the 2^log2_count elements from `first` on. It goes from the last
// to the first, since the forward transform ends at the top and the inverse starts at the bottom.
template <class Multiply>
void for_each_element(usize first, u32 log2_count, usize n, const NttThreads& threads,
                      const Multiply& multiply) {
  const usize count = usize{1} << log2_count;
  if (threads.depth == 0 || count == 1 || u64{n} * count < split_words_min) {
    for (usize j = first + count; j-- > first;) multiply(j, threads.scratch);
    return;
  }
  ntt_fork(
      threads, [&](auto half) { for_each_element(first, log2_count - 1, n, half, multiply); },
      [&](auto half) { for_each_element(first + count / 2, log2_count - 1, n, half, multiply); });
}

}  // namespace

// The plan's products take no operand 2^N, but that one is -1.
void ntt_mul_element(u32* x, const u32* y, usize n, u32* scratch, const PointwisePlan& plan) {
  if (y[n] != 0) {
    ntt_negate(x, n, x);
  } else if (x[n] != 0) {
    ntt_negate(y, n, x);
  } else {
    pointwise_mul_element(x, y, scratch, plan);
  }
}

void ntt_pointwise_square_parallel(const NttArray& x, u32* scratch, const PointwisePlan& plan,
                                   u32 depth) {
  assert(x.n == plan.n);
  const auto square = [&](usize j, u32* own_scratch) {
    if (x[j][x.n] != 0) {
      ntt_negate(x[j], x.n, x[j]);
    } else {
      pointwise_square_element(x[j], own_scratch, plan);
    }
  };
  for_each_element(0, x.log2_length, x.n, {scratch, usize(plan.scratch), depth}, square);
}

void ntt_pointwise_mul_parallel(const NttArray& x, const NttArray& y, u32* scratch,
                                const PointwisePlan& plan, u32 depth) {
  assert(x.n == plan.n && y.n == plan.n && x.log2_length == y.log2_length);
  const auto multiply = [&](usize j, u32* own_scratch) {
    ntt_mul_element(x[j], y[j], x.n, own_scratch, plan);
  };
  for_each_element(0, x.log2_length, x.n, {scratch, usize(plan.scratch), depth}, multiply);
}

}  // namespace vandrelith
