// The two forward transforms of a product run at once, each on half the threads with its own half
// of the transform scratch; the pointwise products and the inverse then run on up to all 2^depth
// threads. A square transforms once, and a pair of products by one factor transforms it once.

#include "bignum/ntt_core.h"

#include <algorithm>
#include <cassert>

#include "runtime/fork_join.h"
#include "transforms/ntt/pointwise.h"
#include "transforms/ntt/recombine.h"
#include "words/words.h"

namespace vandrelith {

NttWorkspace::NttWorkspace(AllocationHeap* heap, NttParams params, u32 levels,
                           const PointwisePlan& pointwise)
    : depth(params.depth(levels)),
      plan(pointwise),
      transform_scratch(heap, ntt_scratch_words(params.n(), depth)),
      element_scratch(heap, plan.scratch << depth, 16) {}

namespace {

// Transforms x and y, multiplies them element by element and returns finish(product, work), where
// the product's elements await their inverse transform.
template <class Finish>
bool multiply_elements(AllocationHeap* heap, const u32* x, usize a, const u32* y, usize b,
                       const TwiddleTables* tables, NttParams params, u32 levels,
                       const Finish& finish) {
  const ScratchArray<u32> x_words(heap, params.array_words());
  const ScratchArray<u32> y_words(heap, params.array_words());
  const NttWorkspace work(heap, params, levels, pointwise_plan_mul(tables, params.n()));
  const NttArray x_array = params.array(x_words);
  const NttArray y_array = params.array(y_words);
  const usize chunk = params.chunk();
  u32* const scratch = work.transform_scratch;

  // The arrays are alike and so are their threads, so the two transforms leave the same rows.
  u32 x_rows = 0;
  [[maybe_unused]] u32 y_rows = 0;  // read by the assertion alone
  if (work.depth == 0) {
    x_rows = ntt_forward_from_words_leaving_rows({x, a, chunk}, x_array, scratch, 0);
    y_rows = ntt_forward_from_words_leaving_rows({y, b, chunk}, y_array, scratch, 0);
  } else {
    const u32 depth = work.depth - 1;
    u32* const y_scratch = scratch + ntt_scratch_words(params.n(), depth);
    fork_join(
        [&] {
          x_rows = ntt_forward_from_words_leaving_rows({x, a, chunk}, x_array, scratch, depth);
        },
        [&] {
          y_rows = ntt_forward_from_words_leaving_rows({y, b, chunk}, y_array, y_scratch, depth);
        });
  }
  assert(x_rows == y_rows);
  ntt_pointwise_mul_parallel(x_array, y_array, work.element_scratch, work.plan, work.depth,
                             {x_rows, scratch});
  return finish(x_array, work);
}

}  // namespace

bool ntt_mul_core(AllocationHeap* heap, const u32* x, usize a, const u32* y, usize b, u32* out,
                  usize skip, const TwiddleTables* tables, NttParams params, u32 levels) {
  assert(a + b <= params.capacity() && skip < a + b);
  return multiply_elements(heap, x, a, y, b, tables, params, levels,
                           [&](const NttArray& product, const NttWorkspace& work) {
                             return !ntt_inverse_to_words_parallel(
                                 {out, skip, a + b, usize(params.chunk())}, product,
                                 work.transform_scratch, work.depth);
                           });
}

bool ntt_mul_cyclic_core(AllocationHeap* heap, const u32* x, usize a, const u32* y, usize b,
                         u32* out, const TwiddleTables* tables, NttParams params, u32 levels) {
  const usize m = usize(params.capacity());
  assert(a <= m && b <= m && disjoint(out, m, x, a) && disjoint(out, m, y, b));
  return multiply_elements(heap, x, a, y, b, tables, params, levels,
                           [&](const NttArray& product, const NttWorkspace& work) {
                             ntt_inverse_parallel(product, work.transform_scratch, work.depth);
                             if (ntt_recombine_cyclic(product, usize(params.chunk()))) return false;
                             std::copy_n(product.data, m, out);
                             return true;
                           });
}

// On one thread the three forward transforms leave the same rows, which the element products
// finish. On more, b and a1 are transformed at once, each on half the threads, and then a2 on all:
// rows left at two depths would not line up, so each transform finishes its own.
NttPairChecks ntt_mul_pair_core(AllocationHeap* heap, const u32* b, usize nb, const u32* a1,
                                usize n1, u32* out1, const u32* a2, usize n2, u32* out2,
                                const TwiddleTables* tables, NttParams params, u32 levels) {
  assert(n1 + nb <= params.capacity() && n2 + nb <= params.capacity());
  assert(product_apart(out1, n1 + nb, a1, n1, b, nb) &&
         product_apart(out2, n2 + nb, a2, n2, b, nb));
  assert(disjoint(out1, n1 + nb, out2, n2 + nb) && disjoint(out1, n1 + nb, a2, n2));
  const ScratchArray<u32> b_words(heap, params.array_words());
  const ScratchArray<u32> first_words(heap, params.array_words());
  const ScratchArray<u32> second_words(heap, params.array_words());
  const NttWorkspace work(heap, params, levels, pointwise_plan_mul(tables, params.n()));
  const NttArray factor = params.array(b_words);
  const NttArray first = params.array(first_words);
  const NttArray second = params.array(second_words);
  const usize chunk = params.chunk();
  u32* const scratch = work.transform_scratch;

  u32 rows = 0;
  if (work.depth == 0) {
    rows = ntt_forward_from_words_leaving_rows({b, nb, chunk}, factor, scratch, 0);
    [[maybe_unused]] const u32 first_rows =
        ntt_forward_from_words_leaving_rows({a1, n1, chunk}, first, scratch, 0);
    [[maybe_unused]] const u32 second_rows =
        ntt_forward_from_words_leaving_rows({a2, n2, chunk}, second, scratch, 0);
    assert(first_rows == rows && second_rows == rows);
  } else {
    const u32 depth = work.depth - 1;
    u32* const half_scratch = scratch + ntt_scratch_words(params.n(), depth);
    fork_join(
        [&] {
          ntt_forward_from_words_parallel({b, nb, chunk}, factor, scratch, depth);
        },
        [&] {
          ntt_forward_from_words_parallel({a1, n1, chunk}, first, half_scratch, depth);
        });
    ntt_forward_from_words_parallel({a2, n2, chunk}, second, scratch, work.depth);
  }
  ntt_pointwise_mul_pair_parallel(factor, first, second, work.element_scratch, work.plan,
                                  work.depth, {rows, scratch});
  const bool first_failed =
      ntt_inverse_to_words_parallel({out1, 0, n1 + nb, chunk}, first, scratch, work.depth);
  const bool second_failed =
      ntt_inverse_to_words_parallel({out2, 0, n2 + nb, chunk}, second, scratch, work.depth);
  return {!first_failed, !second_failed};
}

void ntt_transform_square(const NttSource& x, const NttArray& array, const NttWorkspace& work) {
  const u32 rows =
      ntt_forward_from_words_leaving_rows(x, array, work.transform_scratch, work.depth);
  ntt_pointwise_square_parallel(array, work.element_scratch, work.plan, work.depth,
                                {rows, work.transform_scratch});
}

bool ntt_square_core(AllocationHeap* heap, const u32* x, usize a, u32* out, usize skip,
                     const TwiddleTables* tables, NttParams params, u32 levels) {
  assert(2 * a <= params.capacity() && skip < 2 * a);
  const ScratchArray<u32> words(heap, params.array_words());
  const NttWorkspace work(heap, params, levels, pointwise_plan_square(tables, params.n()));
  const NttArray array = params.array(words);
  const usize chunk = params.chunk();

  ntt_transform_square({x, a, chunk}, array, work);
  return !ntt_inverse_to_words_parallel({out, skip, 2 * a, chunk}, array, work.transform_scratch,
                                        work.depth);
}

}  // namespace vandrelith
