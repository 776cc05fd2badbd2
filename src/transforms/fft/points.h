// From words to the points of the FFT and back, modulo 2^(L * b) + 1.
//
// A number becomes a polynomial that has its value at t = 2^b. The coefficients are balanced
// digits, of size at most 2^(b-1): this quarters the largest coefficient that a product can have,
// and for all but contrived operands the terms cancel, which leaves the rounding error far smaller
// still. The points are laid out as convolution.h describes.

#pragma once

#include "transforms/fft/lengths.h"
#include "transforms/fft/pair.h"

namespace vandrelith {

inline constexpr u32 points_min_width = 9;
inline constexpr u32 points_max_width = 22;

// The L points of an n-word number that fits the shape. `scratch` has L words. Returns true where
// the number is short enough for the points from L/2 up to be zero, as fft_convolve's RealOperands
// asks; a longer number whose upper points happen to be zero gives false. Where it returns true,
// the imaginary parts, which hold those points, are left as they were: they are zero without being
// written, and fft_convolve reads none of them.
bool points_split(ComplexPair* points, const u32* words, usize n, FftShape shape, u32* scratch);

// Takes what fft_convolve left, divides by L/4, rounds, and evaluates at 2^b into L * b / 32 words.
// Returns the word above them: 1 for the residue 2^(L * b), else 0.
u32 points_join(const ComplexPair* points, FftShape shape, u32* out);

}  // namespace vandrelith
