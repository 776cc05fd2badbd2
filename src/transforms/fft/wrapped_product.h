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

inline ComplexPair* fft_operand_points(u32* scratch, FftShape shape, usize operand) {
  return reinterpret_cast<ComplexPair*>(scratch + (1 + 2 * operand) * shape.length());
}

// Puts the second factor of the products that follow into the scratch, as points. Returns whether
// they are real (points_split).
inline bool fft_load_factor(const u32* b, usize nb, u32* scratch, FftShape shape) {
  return points_split(fft_operand_points(scratch, shape, 1), b, nb, shape, scratch);
}

// Multiplies a by itself or by that factor, whose points are real if `factor_real`. Writes
// L * b / 32 words to `out`, which may be a or the start of the scratch, and returns the word above
// them.
inline u32 fft_wrapped_product(const u32* a, usize na, SecondFactor factor, bool factor_real,
                               u32* out, u32* scratch, const TwiddleTables& tables,
                               FftShape shape) {
  ComplexPair* const x = fft_operand_points(scratch, shape, 0);
  ComplexPair* const y = factor == SecondFactor::same ? x : fft_operand_points(scratch, shape, 1);
  const bool real = points_split(x, a, na, shape, scratch);
  fft_convolve(x, y, factor, shape.code, tables, {real, factor_real});
  return points_join(x, shape, out);
}

}  // namespace vandrelith
