// The schoolbook below the Karatsuba thresholds, Karatsuba above them, and the high products of
// either by the rule of truncation.h.

#include "words/small_mul.h"

#include "words/basecase.h"
#include "words/karatsuba.h"
#include "words/truncation.h"
#include "words/words.h"

namespace vandrelith {

void small_square(AllocationHeap* heap, const u32* p, usize n, u32* out) {
  assert(disjoint(out, 2 * n, p, n));
  // karatsuba_square makes the same test, but by then the scratch would have been requested. Short
  // operands leave here first.
  if (n < multiply_tuning.karatsuba_square_min) return basecase_square(p, n, out);
  // The temporary array lives until the end of the full expression, so the scratch outlasts the
  // call that works in it.
  karatsuba_square(p, n, out, ScratchArray<u32>(heap, square_scratch_words(n)));
}

void small_mul_n(AllocationHeap* heap, const u32* p, const u32* q, usize n, u32* out) {
  small_mul(heap, p, n, q, n, out);
}

void small_mul(AllocationHeap* heap, const u32* p, usize a, const u32* q, usize b, u32* out) {
  assert(product_apart(out, a + b, p, a, q, b));
  // The shorter length decides, since karatsuba_mul cuts the longer operand into pieces of that
  // length.
  if (std::min(a, b) < multiply_tuning.karatsuba_mul_min) return basecase_mul(p, a, q, b, out);
  karatsuba_mul(p, a, q, b, out, ScratchArray<u32>(heap, mul_scratch_words(a, b)));
}

void small_square_high(AllocationHeap* heap, const u32* p, usize n, u32* out, usize skip) {
  assert(disjoint(out, 2 * n - skip, p, n));
  // With equal lengths the same number of words is dropped from both, so what is left is still a
  // square. For n = 10 and skip = 13, 3 words go from each, 7 are kept, and the new skip is 7: 14
  // - 7 words, as 20 - 13 before.
  const TruncatedOperands cut = truncate_operands(p, n, p, n, skip);
  keep_high_words(heap, 2 * cut.a, out, cut.skip,
                  [&](u32* square) { small_square(heap, cut.p, cut.a, square); });
}

void small_mul_n_high(AllocationHeap* heap, const u32* p, const u32* q, usize n, u32* out,
                      usize skip) {
  small_mul_high(heap, p, n, q, n, out, skip);
}

void small_mul_high(AllocationHeap* heap, const u32* p, usize a, const u32* q, usize b, u32* out,
                    usize skip) {
  assert(product_apart(out, a + b - skip, p, a, q, b));
  // The operands may come back exchanged, which the product does not notice. For a = 10, b = 4 and
  // skip = 6, the lowest 2 words of p go, leaving 8 by 4 words with a skip of 4.
  const TruncatedOperands cut = truncate_operands(p, a, q, b, skip);
  keep_high_words(heap, cut.a + cut.b, out, cut.skip,
                  [&](u32* product) { small_mul(heap, cut.p, cut.a, cut.q, cut.b, product); });
}

u64 small_mul_memory(u64 n) {
  if (n < multiply_tuning.karatsuba_mul_min) return 2 * n;
  return sizeof(u32) * (mul_scratch_words(usize(n)) + 4 * n);
}

}  // namespace vandrelith
