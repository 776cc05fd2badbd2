// The product in the least memory: one buffer of 1.25 arrays in place of two arrays and the
// operands.
//
// With operands of M words and H = M / 2, the product is its own residue modulo
//
//   B^2M - 1 = (B^H - 1) (B^H + 1) (B^M + 1).
//
// The three residues are wrapped convolutions of a quarter, a quarter and half the full length.
// They are computed one after the other in the same space, and joined by words_unfold.

#pragma once

#include "runtime/heap.h"
#include "transforms/fft/twiddles.h"
#include "transforms/ntt/parameters.h"

namespace vandrelith {

struct FoldedLayout {
  u64 buffer_words;
  u64 operand_words;  // M, half the capacity
  u64 y;              // where the second operand starts; the first starts the buffer
  u64 product;        // where its 2M words are left
};

constexpr FoldedLayout folded_layout(NttParams params) {
  const u64 quarter = params.array_words() / 4;
  return {5 * quarter, params.capacity() / 2, quarter, 2 * quarter};
}

// Multiplies the operands in the buffer, which are used up. False if a transform failed its check.
[[nodiscard]] bool ntt_mul_folded(AllocationHeap* heap, u32* buffer, NttParams params,
                                  const TwiddleTables* tables, u32 levels);

}  // namespace vandrelith
