// The FFT's one product, modulo 2^(L * b) + 1. It serves NTT elements as it is, and is the ordinary
// product whenever that has no more than L * b bits.

#pragma once

#include "transforms/fft/convolution.h"
#include "transforms/fft/points.h"

namespace vandrelith {

// Scratch is L words for the conversions, and then L doubles for each operand.
inline constexpr u32 fft_scratch_alignment = 16;
constexpr u64 fft_square_scratch_words(FftShape shape) { return 3 * shape.length(); }
constexpr u64 fft_mul_scratch_words(FftShape shape) { return 5 * shape.length(); }

// Writes L * b / 32 words to `out` and returns the word above them, as points_join does. `out` may
// be an operand or the start of the scratch. If a and b are the same number, this is a square.
inline u32 fft_wrapped_product(const u32* a, usize na, const u32* b, usize nb, u32* out,
                               u32* scratch, const TwiddleTables& tables, FftShape shape) {
  ComplexPair* const x = reinterpret_cast<ComplexPair*>(scratch + shape.length());
  ComplexPair* const y = a == b && na == nb ? x : x + shape.length() / 4;
  points_split(x, a, na, shape, scratch);
  if (y != x) points_split(y, b, nb, shape, scratch);
  fft_convolve(x, y, shape.code, tables);
  return points_join(x, shape, out);
}

}  // namespace vandrelith
