// The products, sums and differences of ShiftedInts, and the moves of their blocks.

#include "bignum/shifted_int.h"

#include <algorithm>
#include <cassert>

#include "bignum/bigint.h"
#include "bignum/multiply.h"
#include "words/words.h"

namespace vandrelith {

// Does arithmetic on integers of the form words * B^shift. Products go into a fresh block that
// ProductBlock sizes and fills with any low zeros, while sums and differences work inside x's own
// block. A product overwrites its output without releasing what was there, so a caller that reuses
// an input as output must free the old block itself, as the in-place product does.
void shiftedint_release(ShiftedInt* x) {
  heap_aligned_free(x->block);
  *x = {};
}

// Each dropped word raises the shift by one, so the value stays the same: words 0, 0, 5 with shift
// 3 become the single word 5 with shift 5. The block stays where it is and only the start moves up
// in it, so capacity still counts from the block.
void shiftedint_normalize(ShiftedInt* x) {
  for (; x->length != 0 && *x->words == 0; --x->length) {
    ++x->words;
    ++x->shift;
  }
}

void shiftedint_mul(AllocationHeap* heap, const ShiftedInt& x, const ShiftedInt& y, ShiftedInt* out,
                    u32 levels) {
  // With the full shift as the limit there is nothing to pad.
  shiftedint_mul_limited(heap, x, y, out, x.shift + y.shift, levels);
}

void shiftedint_mul_inplace(AllocationHeap* heap, ShiftedInt* x, const ShiftedInt& y, u32 levels) {
  // x is input and output at once. Its old block is read until the product is done and is then no
  // longer named by x, so it is remembered here and freed last.
  const u32* const old_block = x->block;
  shiftedint_mul(heap, *x, y, x, levels);
  heap_aligned_free(old_block);
}

namespace {

// The block of x * y with its shift at most `limit`: its low zero words, and room for the product
// above them.
struct ProductBlock {
  // The constructor computes zeros from shift and capacity from zeros, so the fields must stay
  // declared in this order.
  i64 shift;
  u64 zeros;
  u64 capacity;

  // For shifts 3 and 4 and a limit of 5, the shift is 5 and 2 low zero words make up the rest;
  // lengths 10 and 6 then need 18 words and the spare ones. With a limit of 9 the shift is 7,
  // without zeros.
  ProductBlock(const ShiftedInt& x, const ShiftedInt& y, i64 limit)
      : shift(std::min(x.shift + y.shift, limit)),
        zeros(u64(x.shift + y.shift - shift)),
        capacity(zeros + x.length + y.length + spare_words) {}

  u64 bytes() const { return sizeof(u32) * capacity + heap_block_overhead; }

  // Allocates the block with its zeros. The product goes at block + zeros.
  u32* allocate(AllocationHeap* heap) const {
    u32* const block = heap_array<u32>(heap, capacity);
    std::fill_n(block, zeros, 0);
    return block;
  }

  // The product once it is there, of so many words without leading zeros.
  ShiftedInt result(u32* block, u64 length) const {
    return {shift, zeros + length, block, block, capacity};
  }
};

}  // namespace

// out may be x or y.
void shiftedint_mul_limited(AllocationHeap* heap, const ShiftedInt& x, const ShiftedInt& y,
                            ShiftedInt* out, i64 limit, u32 levels) {
  const ProductBlock product(x, y, limit);
  u32* const block = product.allocate(heap);
  *out = product.result(block, mul_words_retry(heap, x.words, x.length, y.words, y.length,
                                               block + product.zeros, levels));
}

bool shiftedint_mul_pair(AllocationHeap* heap, const ShiftedInt& y, const ShiftedInt& x1,
                         ShiftedInt* out1, i64 limit1, const ShiftedInt& x2, ShiftedInt* out2,
                         i64 limit2, u32 levels) {
  const u64 room = mul_pair_room_needed(x1.length, x2.length, y.length, levels);
  if (room == 0) return false;
  const ProductBlock first(x1, y, limit1), second(x2, y, limit2);
  // Tested before either block is allocated, so that a refusal leaves nothing to free. Without a
  // heap the test is skipped.
  if (heap != nullptr && heap_free_space(heap) < room + first.bytes() + second.bytes())
    return false;
  u32* const block1 = first.allocate(heap);
  u32* const block2 = second.allocate(heap);
  u64 length1, length2;
  mul_words_pair(heap, y.words, y.length, x1.words, x1.length, block1 + first.zeros, &length1,
                 x2.words, x2.length, block2 + second.zeros, &length2, levels);
  *out1 = first.result(block1, length1);
  *out2 = second.result(block2, length2);
  return true;
}

void shiftedint_add_at(ShiftedInt* x, const ShiftedInt& y) {
  const u64 offset = y.shift - x->shift;
  assert(y.shift >= x->shift && offset + y.length <= x->length);
  assert(x->words + x->length < x->block + x->capacity);
  // This word catches a carry out of the top. Adding 1 to the single word 0xFFFFFFFF leaves 0
  // there and 1 here, and the length grows to 2.
  x->words[x->length] = 0;
  words_add_inplace(x->words + offset, y.words, y.length);
  x->length += x->words[x->length] != 0;
}

void shiftedint_sub_at(ShiftedInt* x, const ShiftedInt& y) {
  const u64 offset = y.shift - x->shift;
  assert(y.shift >= x->shift && offset + y.length <= x->length);
  u32* const at = x->words + offset;
  const u32 borrow = words_sub(at, y.words, y.length, at);
  // The borrow runs on through the words of x above y. One left over at the top would mean x < y.
  no_carry(words_decrement(at + y.length, x->length - offset - y.length, borrow));
  // High words may have cancelled. Low zero words stay until a normalize.
  x->length = words_significant(x->words, x->length);
  if (x->length == 0) shiftedint_release(x);
}

void shiftedint_compact(ShiftedInt* x) {
  // Taken before the slide, which moves the block and would leave words pointing at the old place.
  const auto unused_below = x->words - x->block;
  x->block = static_cast<u32*>(heap_slide_down(x->block));
  x->words = x->block + unused_below;
}

}  // namespace vandrelith
