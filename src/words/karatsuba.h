// Karatsuba's products, in scratch that the caller provides. They take any lengths from 1 up and
// hand short operands to the schoolbook. out and scratch overlap neither each other nor an operand.

#pragma once

#include "platform/build.h"
#include "words/limb.h"

namespace vandrelith {

// The words in the low half of an operand: at least half, and whole limbs.
constexpr usize karatsuba_low_words(usize n) {
  return (n + 2 * limb_words - 1) / (2 * limb_words) * limb_words;
}

// Each level keeps its middle product at the start of the scratch and lends the rest to the next.
constexpr usize karatsuba_scratch_words(usize n, usize threshold) {
  usize words = 0;
  for (; n >= threshold; n = karatsuba_low_words(n)) words += 2 * karatsuba_low_words(n);
  return words;
}

constexpr usize square_scratch_words(usize n) {
  return karatsuba_scratch_words(n, multiply_tuning.karatsuba_square_min);
}

constexpr usize mul_scratch_words(usize n) {
  return karatsuba_scratch_words(n, multiply_tuning.karatsuba_mul_min);
}

constexpr usize mul_scratch_words(usize a, usize b) {
  const usize shorter = a < b ? a : b;
  if (shorter < multiply_tuning.karatsuba_mul_min) return 0;
  return mul_scratch_words(shorter) + (a == b ? 0 : shorter);
}

// out[0, 2n) = p^2, with square_scratch_words(n).
void karatsuba_square(const u32* p, usize n, u32* out, u32* scratch);

// out[0, 2n) = p * q, with mul_scratch_words(n).
void karatsuba_mul_n(const u32* p, const u32* q, usize n, u32* out, u32* scratch);

// out[0, a + b) = p * q, with mul_scratch_words(a, b).
void karatsuba_mul(const u32* p, usize a, const u32* q, usize b, u32* out, u32* scratch);

}  // namespace vandrelith
