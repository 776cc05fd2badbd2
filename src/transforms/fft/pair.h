// Two doubles that are always treated alike: an SSE register, or its scalar twin for the x87 unit.
//
// Complex values are kept two at a time, real parts apart from imaginary parts, so that their
// arithmetic needs no shuffles and multiplying by i costs nothing. The x87 unit runs at 53 bits of
// precision, so the twins round alike.

#pragma once

#ifdef __SSE3__
#include <pmmintrin.h>
#endif

namespace vandrelith {

#ifdef __SSE3__

using Pair = double __attribute__((vector_size(16)));

#else

struct Pair {
  double lane[2];

  double operator[](int i) const { return lane[i]; }
};

inline Pair operator+(Pair a, Pair b) { return {a[0] + b[0], a[1] + b[1]}; }
inline Pair operator-(Pair a, Pair b) { return {a[0] - b[0], a[1] - b[1]}; }
inline Pair operator*(Pair a, Pair b) { return {a[0] * b[0], a[1] * b[1]}; }

#endif

inline Pair both(double x) { return Pair{x, x}; }

// Arrays of these are laid over scratch words.
struct [[gnu::may_alias]] ComplexPair {
  Pair re;
  Pair im;
};

inline ComplexPair operator+(const ComplexPair& a, const ComplexPair& b) {
  return {a.re + b.re, a.im + b.im};
}

inline ComplexPair operator-(const ComplexPair& a, const ComplexPair& b) {
  return {a.re - b.re, a.im - b.im};
}

inline ComplexPair operator*(const ComplexPair& a, const ComplexPair& b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

inline ComplexPair operator*(const ComplexPair& a, double x) {
  return {a.re * both(x), a.im * both(x)};
}

inline ComplexPair square(const ComplexPair& a) {
  return {a.re * a.re - a.im * a.im, a.re * a.im * both(2)};
}

// a times the conjugate of b.
inline ComplexPair mul_conjugate(const ComplexPair& a, const ComplexPair& b) {
  return {a.re * b.re + a.im * b.im, a.im * b.re - a.re * b.im};
}

// a + ib and a - ib.
inline ComplexPair add_i(const ComplexPair& a, const ComplexPair& b) {
  return {a.re - b.im, a.im + b.re};
}

inline ComplexPair sub_i(const ComplexPair& a, const ComplexPair& b) {
  return {a.re + b.im, a.im - b.re};
}

// The first values of a and b, and their second values: together a 2 x 2 transposition.
inline ComplexPair firsts(const ComplexPair& a, const ComplexPair& b) {
  return {Pair{a.re[0], b.re[0]}, Pair{a.im[0], b.im[0]}};
}

inline ComplexPair seconds(const ComplexPair& a, const ComplexPair& b) {
  return {Pair{a.re[1], b.re[1]}, Pair{a.im[1], b.im[1]}};
}

}  // namespace vandrelith
