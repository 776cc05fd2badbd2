// The exact integers of binary splitting. They are always in RAM.

#pragma once

#include <concepts>

#include "bignum/compact.h"
#include "runtime/heap.h"

namespace vandrelith {

// The plain integer of the series leaves.
struct WordInt {
  u64 length;
  u32* words;  // a guarded block
  u64 capacity;
};

// words * B^shift. The products of a series collect large powers of two; kept apart as a shift,
// they cost neither memory nor multiplication.
struct ShiftedInt {
  i64 shift;
  u64 length;
  u32* words;    // the first word in use, somewhere in the block
  u32* block;    // a guarded block
  u64 capacity;  // words in the block
};

// Takes over the integer's block.
inline ShiftedInt shiftedint_from(const WordInt& x) {
  return {0, x.length, x.words, x.words, x.capacity};
}

void shiftedint_release(ShiftedInt* x);

// Moves low zero words into the shift.
void shiftedint_normalize(ShiftedInt* x);

void shiftedint_mul(AllocationHeap* heap, const ShiftedInt& x, const ShiftedInt& y, ShiftedInt* out,
                    u32 levels);
void shiftedint_mul_inplace(AllocationHeap* heap, ShiftedInt* x, const ShiftedInt& y, u32 levels);

// The same product, padded with low zero words so that its shift is at most `limit`.
void shiftedint_mul_limited(AllocationHeap* heap, const ShiftedInt& x, const ShiftedInt& y,
                            ShiftedInt* out, i64 limit, u32 levels);

// *out1 = x1 * y and *out2 = x2 * y, as shiftedint_mul_limited gives them with those limits, where
// the two can share y's transform (mul_pair_room_needed) and the heap has the room for that and
// both results. Returns false, having done nothing, where they cannot.
[[nodiscard]] bool shiftedint_mul_pair(AllocationHeap* heap, const ShiftedInt& y,
                                       const ShiftedInt& x1, ShiftedInt* out1, i64 limit1,
                                       const ShiftedInt& x2, ShiftedInt* out2, i64 limit2,
                                       u32 levels);

// x += y and x -= y, for y.shift >= x.shift. A sum needs x to reach at least as high as y and room
// for one more word above x; a difference needs x >= y, and gives up its block if it is zero.
void shiftedint_add_at(ShiftedInt* x, const ShiftedInt& y);
void shiftedint_sub_at(ShiftedInt* x, const ShiftedInt& y);

// Slides the numbers down in their heap.
void shiftedint_compact(ShiftedInt* x);

template <std::same_as<ShiftedInt>... More>
void shiftedint_compact(ShiftedInt* x, ShiftedInt* y, More*... more) {
  compact_in_address_order(
      std::array{x, y, more...}, [](ShiftedInt* n) { return n->block; },
      [](ShiftedInt* n) { shiftedint_compact(n); });
}

}  // namespace vandrelith
