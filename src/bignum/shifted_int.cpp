// The products, sums and differences of ShiftedInts, and the moves of their blocks.

#include "bignum/shifted_int.h"

#include <algorithm>
#include <cassert>

#include "bignum/bigint.h"
#include "bignum/multiply.h"
#include "words/words.h"

namespace vandrelith {

void shiftedint_release(ShiftedInt* x) {
  heap_aligned_free(x->block);
  *x = {};
}

void shiftedint_normalize(ShiftedInt* x) {
  for (; x->length != 0 && *x->words == 0; --x->length) {
    ++x->words;
    ++x->shift;
  }
}

void shiftedint_mul(AllocationHeap* heap, const ShiftedInt& x, const ShiftedInt& y, ShiftedInt* out,
                    u32 levels) {
  shiftedint_mul_limited(heap, x, y, out, x.shift + y.shift, levels);
}

void shiftedint_mul_inplace(AllocationHeap* heap, ShiftedInt* x, const ShiftedInt& y, u32 levels) {
  const u32* const old_block = x->block;
  shiftedint_mul(heap, *x, y, x, levels);
  heap_aligned_free(old_block);
}

void shiftedint_mul_limited(AllocationHeap* heap, const ShiftedInt& x, const ShiftedInt& y,
                            ShiftedInt* out, i64 limit, u32 levels) {
  const i64 shift = std::min(x.shift + y.shift, limit);
  const u64 zeros = x.shift + y.shift - shift;
  const u64 capacity = zeros + x.length + y.length + spare_words;
  u32* const block = heap_array<u32>(heap, capacity);
  u32* const product = std::fill_n(block, zeros, 0);
  const u64 length = mul_words_retry(heap, x.words, x.length, y.words, y.length, product, levels);
  *out = {shift, zeros + length, block, block, capacity};
}

void shiftedint_add_at(ShiftedInt* x, const ShiftedInt& y) {
  const u64 offset = y.shift - x->shift;
  assert(y.shift >= x->shift && offset + y.length <= x->length);
  assert(x->words + x->length < x->block + x->capacity);
  x->words[x->length] = 0;
  words_add_inplace(x->words + offset, y.words, y.length);
  x->length += x->words[x->length] != 0;
}

void shiftedint_sub_at(ShiftedInt* x, const ShiftedInt& y) {
  const u64 offset = y.shift - x->shift;
  assert(y.shift >= x->shift && offset + y.length <= x->length);
  u32* const at = x->words + offset;
  const u32 borrow = words_sub(at, y.words, y.length, at);
  no_carry(words_decrement(at + y.length, x->length - offset - y.length, borrow));
  x->length = words_significant(x->words, x->length);
  if (x->length == 0) shiftedint_release(x);
}

void shiftedint_compact(ShiftedInt* x) {
  const auto unused_below = x->words - x->block;
  x->block = static_cast<u32*>(heap_slide_down(x->block));
  x->words = x->block + unused_below;
}

}  // namespace vandrelith
