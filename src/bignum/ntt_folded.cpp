// In eighths o of an array, where H < o, the buffer of 10o words is used like this:
//
//                 x from        x's elements        y from         y's elements
//   operands      0                                 2o
//   mod B^H - 1   7o - M        [4o, 6o)            10o - M        [7o, 9o)
//   mod B^H + 1   7o - H        [4o + H, 6o + H)    10o - H        [8o, 10o)
//   mod B^M + 1   0             [0, 4o)             2o             [4o + M, 8o + M)
//
// The residues are left at 4o, 4o + H and 4o + M: side by side, as words_unfold wants them. Where
// elements overlap their own source, the split walks so that it reads each chunk before covering
// it.

#include "bignum/ntt_folded.h"

#include "bignum/ntt_core.h"
#include "transforms/ntt/pointwise.h"
#include "transforms/ntt/recombine.h"
#include "transforms/ntt/split.h"
#include "words/fold.h"
#include "words/words.h"

namespace vandrelith {
namespace {

// x = the cyclic convolution of x and y, times their length.
void convolve(const NttArray& x, const NttArray& y, const NttWorkspace& work) {
  ntt_forward_parallel(x, work.transform_scratch, work.depth);
  ntt_forward_parallel(y, work.transform_scratch, work.depth);
  ntt_pointwise_mul_parallel(x, y, work.element_scratch, work.plan, work.depth);
  ntt_inverse_parallel(x, work.transform_scratch, work.depth);
}

// out[0, n] = -v modulo B^n + 1, where v has n words and the top word `top`.
void negate_residue(const u32* v, u32 top, usize n, u32* out) {
  out[n] = words_increment(out, n, words_negate(v, n, out) + top);
}

}  // namespace

bool ntt_mul_folded(AllocationHeap* heap, u32* buffer, NttParams params,
                    const TwiddleTables* tables, u32 levels) {
  const NttWorkspace work(heap, params, levels, pointwise_plan_mul(tables, params.n()));
  u32* const scratch = work.transform_scratch;
  const usize chunk = params.chunk();
  const usize o = params.array_words() / 8;
  const usize m = params.capacity() / 2;
  const usize h = m / 2;
  u32* const x = buffer;
  u32* const y = buffer + 2 * o;
  u32* const product = buffer + 4 * o;

  u32* const x_folded = buffer + 7 * o - m;
  u32* const y_folded = buffer + 10 * o - m;
  const u32 x_top = words_fold(x, h, x_folded);
  const u32 y_top = words_fold(y, h, y_folded);

  // Modulo B^H - 1.
  NttArray result = params.array(product, 2);
  NttArray factor = params.array(buffer + 7 * o, 2);
  ntt_split(result, x_folded, chunk);
  ntt_split(factor, y_folded, chunk);
  convolve(result, factor, work);
  if (ntt_recombine_cyclic(result, chunk)) return false;

  // Modulo B^H + 1. The residue B^H does not fit the chunks, but it is -1.
  if (x_top != 0) {
    negate_residue(y_folded + h, y_top, h, product + h);
  } else if (y_top != 0) {
    negate_residue(x_folded + h, x_top, h, product + h);
  } else {
    result = params.array(product + h, 2);
    factor = params.array(buffer + 8 * o, 2);
    ntt_split_weighted(result, x_folded + h, chunk, scratch);
    ntt_split_weighted(factor, y_folded + h, chunk, scratch);
    convolve(result, factor, work);
    if (ntt_recombine_negacyclic(result, chunk, scratch)) return false;
  }
  words_unfold(product, h, product[m]);

  // Modulo B^M + 1. y goes first, because x's elements cover it.
  result = params.array(product + m, 1);
  factor = params.array(x, 1);
  ntt_split_weighted_backward(result, y, chunk, scratch);
  ntt_split_weighted_backward(factor, x, chunk, scratch);
  convolve(result, factor, work);
  if (ntt_recombine_negacyclic(result, chunk, scratch)) return false;
  words_unfold(product, m, product[2 * m]);
  return true;
}

}  // namespace vandrelith
