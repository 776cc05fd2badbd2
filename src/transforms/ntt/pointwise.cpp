// Each thread multiplies its elements from the last to the first, and an array is halved onto a new
// thread while it has 10,000 words or more. The value 2^N, which the plan's products do not take,
// is -1: its products are negations.

#include "transforms/ntt/pointwise.h"

#include <initializer_list>

#include "transforms/fft/wrapped_product.h"
#include "transforms/ntt/pointwise_plan.h"
#include "transforms/ntt/ring.h"
#include "transforms/ntt/threads.h"
#include "transforms/ntt/transform.h"

namespace vandrelith {
namespace {

// The words of an array that is worth halving onto a new thread.
constexpr u64 split_words_min = 10'000;

// Calls run(first, log2_count, scratch) once on each thread, for the 2^log2_count elements from
// `first` on, which are split into equal runs.
template <class Run>
void for_each_run(usize first, u32 log2_count, usize n, const NttThreads& threads, const Run& run) {
  const usize count = usize{1} << log2_count;
  if (threads.depth == 0 || count == 1 || u64{n} * count < split_words_min) {
    return run(first, log2_count, threads.scratch);
  }
  ntt_fork(
      threads, [&](auto half) { for_each_run(first, log2_count - 1, n, half, run); },
      [&](auto half) { for_each_run(first + count / 2, log2_count - 1, n, half, run); });
}

// The log2 of the elements in each run of for_each_run.
u32 run_log2(u32 log2_count, usize n, u32 depth) {
  for (; depth > 0 && log2_count > 0 && (u64{n} << log2_count) >= split_words_min; --depth) {
    --log2_count;
  }
  return log2_count;
}

// The arrays whose forward transforms left rows, all of one shape.
using Unfinished = std::initializer_list<const NttArray*>;

// Finishes rows [first, end) of each.
void finish_rows(Unfinished arrays, u32 k, usize first, usize end, u32* scratch) {
  for (usize i = first; i < end; ++i) {
    for (const NttArray* array : arrays) ntt_forward_row(*array, k, i, scratch);
  }
}

// Calls multiply(j, scratch) for every element. Each thread goes from its last element to its
// first, since the forward transform ends at the top and the inverse starts at the bottom, and
// multiplies each row that was left as soon as it has finished it. A run shorter than a row would
// share it with another thread, so then the rows are finished before the threads start.
template <class Multiply>
void multiply_all(Unfinished arrays, NttRowsLeft rows, const NttThreads& threads,
                  const Multiply& multiply) {
  const NttArray& x = **arrays.begin();
  const u32 log2_run = run_log2(x.log2_length, x.n, threads.depth);
  if (rows.k != 0 && log2_run < x.log2_length - rows.k) {
    finish_rows(arrays, rows.k, 0, usize{1} << rows.k, rows.scratch);
    rows.k = 0;
  }
  for_each_run(0, x.log2_length, x.n, threads, [&](usize first, u32 log2_count, u32* scratch) {
    const usize end = first + (usize{1} << log2_count);
    if (rows.k == 0) {
      for (usize j = end; j-- > first;) multiply(j, scratch);
      return;
    }
    const u32 log2_row = x.log2_length - rows.k;
    u32* const row_scratch = rows.scratch + (first >> log2_count) * ntt_scratch_words(x.n, 0);
    for (usize i = end >> log2_row; i-- > first >> log2_row;) {
      finish_rows(arrays, rows.k, i, i + 1, row_scratch);
      for (usize j = (i + 1) << log2_row; j-- > i << log2_row;) multiply(j, scratch);
    }
  });
}

}  // namespace

// The plan's products take no operand 2^N, but that one is -1.
void ntt_square_element(u32* x, usize n, u32* scratch, const PointwisePlan& plan) {
  if (x[n] != 0) {
    ntt_negate(x, n, x);
  } else {
    pointwise_square_element(x, scratch, plan);
  }
}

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
                                   u32 depth, const NttRowsLeft& rows) {
  assert(x.n == plan.n);
  const auto square = [&](usize j, u32* own_scratch) {
    ntt_square_element(x[j], x.n, own_scratch, plan);
  };
  multiply_all({&x}, rows, {scratch, usize(plan.scratch), depth}, square);
}

void ntt_pointwise_mul_parallel(const NttArray& x, const NttArray& y, u32* scratch,
                                const PointwisePlan& plan, u32 depth, const NttRowsLeft& rows) {
  assert(x.n == plan.n && y.n == plan.n && x.log2_length == y.log2_length);
  const auto multiply = [&](usize j, u32* own_scratch) {
    ntt_mul_element(x[j], y[j], x.n, own_scratch, plan);
  };
  multiply_all({&x, &y}, rows, {scratch, usize(plan.scratch), depth}, multiply);
}

// The factor's points go into the plan's scratch once, and its spectrum serves the second product.
void ntt_mul_element_pair(const u32* factor, u32* x1, u32* x2, usize n, u32* scratch,
                          const PointwisePlan& plan) {
  if (plan.kind != PointwiseKind::negacyclic_fft || factor[n] != 0) {
    ntt_mul_element(x1, factor, n, scratch, plan);
    return ntt_mul_element(x2, factor, n, scratch, plan);
  }
  const bool factor_real = fft_load_factor(factor, n, scratch, plan.shape);
  SecondFactor kept = SecondFactor::points;
  for (u32* x : {x1, x2}) {
    if (x[n] != 0) {
      ntt_negate(factor, n, x);
    } else {
      x[n] = fft_wrapped_product(x, n, kept, factor_real, x, scratch, *plan.tables, plan.shape);
      kept = SecondFactor::spectrum;
    }
  }
}

void ntt_pointwise_mul_pair_parallel(const NttArray& factor, const NttArray& x1, const NttArray& x2,
                                     u32* scratch, const PointwisePlan& plan, u32 depth,
                                     const NttRowsLeft& rows) {
  assert(factor.n == plan.n && x1.n == plan.n && x2.n == plan.n);
  assert(factor.log2_length == x1.log2_length && factor.log2_length == x2.log2_length);
  const auto multiply = [&](usize j, u32* own_scratch) {
    ntt_mul_element_pair(factor[j], x1[j], x2[j], factor.n, own_scratch, plan);
  };
  multiply_all({&factor, &x1, &x2}, rows, {scratch, usize(plan.scratch), depth}, multiply);
}

}  // namespace vandrelith
