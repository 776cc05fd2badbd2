// The passes of the FFT. A forward pass takes a polynomial in u modulo u^m - r, stored as m
// coefficients, to its residues modulo the 2, 3 or 4 factors of that modulus, in place and in the
// order of the tree in twiddles.h. One root serves the whole pass, so it stays in registers.
//
// Each inverse pass is the conjugate transpose of its twin: it undoes it, times the radix.

#pragma once

#include "transforms/fft/pair.h"
#include "transforms/fft/twiddles.h"

namespace vandrelith {

inline ComplexPair both(const Root& w) { return {both(w.re), both(w.im)}; }

// Modulo u^half - w and u^half + w.
inline void fft_radix2_forward(ComplexPair* x, usize half, const Root& root) {
  const ComplexPair w = both(root);
  for (const ComplexPair* end = x + half; x != end; ++x) {
    const ComplexPair x0 = x[0], x1 = x[half] * w;
    x[0] = x0 + x1;
    x[half] = x0 - x1;
  }
}

// The first pass of an operand whose coefficients are real: the imaginary parts are neither read
// nor multiplied. Each value is the one that the full pass gives, whose extra terms are products
// with zero and sums with them.
inline void fft_radix2_forward_real(ComplexPair* x, usize half, const Root& root) {
  const ComplexPair w = both(root);
  for (const ComplexPair* end = x + half; x != end; ++x) {
    const Pair x0 = x[0].re, x1 = x[half].re;
    const ComplexPair product = {x1 * w.re, x1 * w.im};
    x[0] = {x0 + product.re, product.im};
    x[half] = {x0 - product.re, both(0) - product.im};
  }
}

inline void fft_radix2_inverse(ComplexPair* x, usize half, const Root& root) {
  const ComplexPair w = both(root);
  for (const ComplexPair* end = x + half; x != end; ++x) {
    const ComplexPair y0 = x[0], y1 = x[half];
    x[0] = y0 + y1;
    x[half] = mul_conjugate(y0 - y1, w);
  }
}

inline constexpr double sin_60_degrees = 0.86602540378443864676;

// For r = i only: modulo u^third - w for w = -i, e^(i pi/6) and e^(5i pi/6). Since -i is one of the
// cube roots, this is a plain 3-point transform of x0, -i x1 and -x2.
inline void fft_radix3_forward(ComplexPair* x, usize third) {
  for (const ComplexPair* end = x + third; x != end; ++x) {
    const ComplexPair x0 = x[0], x1 = x[third], x2 = x[2 * third];
    const ComplexPair sum = add_i(x2, x1);
    const ComplexPair middle = x0 + sum * 0.5, offset = add_i(x1, x2) * sin_60_degrees;
    x[0] = x0 - sum;
    x[third] = middle + offset;
    x[2 * third] = middle - offset;
  }
}

// The same pass for real coefficients, as in fft_radix2_forward_real.
inline void fft_radix3_forward_real(ComplexPair* x, usize third) {
  for (const ComplexPair* end = x + third; x != end; ++x) {
    const Pair x0 = x[0].re, x1 = x[third].re, x2 = x[2 * third].re;
    const ComplexPair middle = {x0 + x2 * both(0.5), x1 * both(0.5)};
    const ComplexPair offset = {x1 * both(sin_60_degrees), x2 * both(sin_60_degrees)};
    x[0] = {x0 - x2, both(0) - x1};
    x[third] = middle + offset;
    x[2 * third] = middle - offset;
  }
}

inline void fft_radix3_inverse(ComplexPair* x, usize third) {
  for (const ComplexPair* end = x + third; x != end; ++x) {
    const ComplexPair y0 = x[0], y1 = x[third], y2 = x[2 * third];
    const ComplexPair middle = y1 + y2, offset = (y1 - y2) * sin_60_degrees;
    const ComplexPair sum = middle * 0.5 - y0;
    x[0] = y0 + middle;
    x[third] = sub_i(offset, sum);
    x[2 * third] = sub_i(sum, offset);
  }
}

// Modulo u^quarter - w, u^quarter + w, u^quarter - iw and u^quarter + iw.
inline void fft_radix4_forward(ComplexPair* x, usize quarter, const Twiddles& twiddles) {
  const ComplexPair w1 = both(twiddles.w1), w2 = both(twiddles.w2), w3 = both(twiddles.w3);
  for (const ComplexPair* end = x + quarter; x != end; ++x) {
    const ComplexPair x1 = x[quarter] * w1, x3 = x[3 * quarter] * w3;
    const ComplexPair odd_sum = x1 + x3, odd_difference = x1 - x3;
    const ComplexPair x0 = x[0], x2 = x[2 * quarter] * w2;
    const ComplexPair even_sum = x0 + x2, even_difference = x0 - x2;
    x[0] = even_sum + odd_sum;
    x[quarter] = even_sum - odd_sum;
    x[2 * quarter] = add_i(even_difference, odd_difference);
    x[3 * quarter] = sub_i(even_difference, odd_difference);
  }
}

// The same pass for real coefficients, as in fft_radix2_forward_real.
inline void fft_radix4_forward_real(ComplexPair* x, usize quarter, const Twiddles& twiddles) {
  const ComplexPair w1 = both(twiddles.w1), w2 = both(twiddles.w2), w3 = both(twiddles.w3);
  const auto times = [](const Pair& real, const ComplexPair& w) -> ComplexPair {
    return {real * w.re, real * w.im};
  };
  for (const ComplexPair* end = x + quarter; x != end; ++x) {
    const ComplexPair x1 = times(x[quarter].re, w1), x3 = times(x[3 * quarter].re, w3);
    const ComplexPair odd_sum = x1 + x3, odd_difference = x1 - x3;
    const Pair x0 = x[0].re;
    const ComplexPair x2 = times(x[2 * quarter].re, w2);
    const ComplexPair even_sum = {x0 + x2.re, x2.im};
    const ComplexPair even_difference = {x0 - x2.re, both(0) - x2.im};
    x[0] = even_sum + odd_sum;
    x[quarter] = even_sum - odd_sum;
    x[2 * quarter] = add_i(even_difference, odd_difference);
    x[3 * quarter] = sub_i(even_difference, odd_difference);
  }
}

inline void fft_radix4_inverse(ComplexPair* x, usize quarter, const Twiddles& twiddles) {
  const ComplexPair w1 = both(twiddles.w1), w2 = both(twiddles.w2), w3 = both(twiddles.w3);
  for (const ComplexPair* end = x + quarter; x != end; ++x) {
    const ComplexPair y0 = x[0], y1 = x[quarter], y2 = x[2 * quarter], y3 = x[3 * quarter];
    const ComplexPair low_sum = y0 + y1, low_difference = y0 - y1;
    const ComplexPair high_sum = y2 + y3, high_difference = y2 - y3;
    x[0] = low_sum + high_sum;
    x[2 * quarter] = mul_conjugate(low_sum - high_sum, w2);
    x[quarter] = mul_conjugate(sub_i(low_difference, high_difference), w1);
    x[3 * quarter] = mul_conjugate(add_i(low_difference, high_difference), w3);
  }
}

}  // namespace vandrelith
