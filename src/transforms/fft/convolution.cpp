// The array is read as a polynomial in u = t^2, modulo u^(L/4) - i, whose coefficients are pairs.
// The passes factor that modulus all the way down to u - r = t^2 - r, where what is left of each
// operand is linear in t and is multiplied out directly. Splitting t^(L/2) - i itself, instead of a
// cyclic modulus, means that there are no weights to apply.
//
// Both operands descend together, depth first, and each block's product is transformed back as soon
// as it is complete. So a block that fits a cache is finished there, and no spectrum is ever
// stored.

#include "transforms/fft/convolution.h"

#include <bit>
#include <cassert>

#include "transforms/fft/lengths.h"
#include "transforms/fft/passes.h"

namespace vandrelith {
namespace {

// Multiplies two neighbouring residues, modulo t^2 - r and t^2 + r, side by side:
// (a0 + a1 t)(b0 + b1 t) = (a0 b0 +- r a1 b1) + (a0 b1 + a1 b0) t. The callers' r is w or iw.
template <bool squaring, bool times_i>
inline void multiply_linear(ComplexPair* x, const ComplexPair* y, const ComplexPair& signed_w) {
  const ComplexPair a0 = firsts(x[0], x[1]), a1 = seconds(x[0], x[1]);
  ComplexPair low, middle, high;
  if constexpr (squaring) {
    low = square(a0), middle = a0 * a1 * 2, high = square(a1);
  } else {
    const ComplexPair b0 = firsts(y[0], y[1]), b1 = seconds(y[0], y[1]);
    low = a0 * b0, middle = a0 * b1 + a1 * b0, high = a1 * b1;
  }
  low = times_i ? add_i(low, high * signed_w) : low + high * signed_w;
  x[0] = firsts(low, middle);
  x[1] = seconds(low, middle);
}

template <bool squaring>
struct Convolution {
  const Twiddles* table;

  void forward4(ComplexPair* x, ComplexPair* y, usize quarter, usize node) const {
    fft_radix4_forward(x, quarter, table[node]);
    if (!squaring) fft_radix4_forward(y, quarter, table[node]);
  }

  // `count` neighbouring nodes of 16 coefficients, a level at a time: the steps of one level are
  // independent, so the processor overlaps them.
  [[gnu::flatten]] void leaves(ComplexPair* x, ComplexPair* y, usize first, usize count) const {
    for (usize j = 0; j < count; ++j) forward4(x + 16 * j, y + 16 * j, 4, first + j);
    for (usize j = 0; j < 4 * count; ++j) forward4(x + 4 * j, y + 4 * j, 1, 4 * first + j);
    for (usize j = 0; j < 4 * count; ++j) {
      const ComplexPair signed_w = {both(table[4 * first + j].w1.re) * Pair{1, -1},
                                    both(table[4 * first + j].w1.im) * Pair{1, -1}};
      multiply_linear<squaring, false>(x + 4 * j, y + 4 * j, signed_w);
      multiply_linear<squaring, true>(x + 4 * j + 2, y + 4 * j + 2, signed_w);
    }
    for (usize j = 0; j < 4 * count; ++j) fft_radix4_inverse(x + 4 * j, 1, table[4 * first + j]);
    for (usize j = 0; j < count; ++j) fft_radix4_inverse(x + 16 * j, 4, table[first + j]);
  }

  // `count` neighbouring nodes of `size` coefficients, a power of two.
  void nodes(ComplexPair* x, ComplexPair* y, usize size, usize first, usize count) const {
    if (size == 16) return leaves(x, y, first, count);
    for (usize node = first; node < first + count; ++node, x += size, y += size) {
      if (std::countr_zero(size) % 2 == 0) {
        forward4(x, y, size / 4, node);
        nodes(x, y, size / 4, 4 * node, 4);
        fft_radix4_inverse(x, size / 4, table[node]);
      } else {
        fft_radix2_forward(x, size / 2, table[node].w2);
        if (!squaring) fft_radix2_forward(y, size / 2, table[node].w2);
        nodes(x, y, size / 2, 2 * node, 2);
        fft_radix2_inverse(x, size / 2, table[node].w2);
      }
    }
  }
};

template <bool squaring>
void convolve(ComplexPair* x, ComplexPair* y, u32 code, const TwiddleTables& tables) {
  const usize size = fft_length_from_code(code) / 4;
  if (!fft_has_radix3(code)) return Convolution<squaring>{tables.pow2}.nodes(x, y, size, 1, 1);
  fft_radix3_forward(x, size / 3);
  if (!squaring) fft_radix3_forward(y, size / 3);
  Convolution<squaring>{tables.radix3}.nodes(x, y, size / 3, 3, 3);
  fft_radix3_inverse(x, size / 3);
}

}  // namespace

void fft_convolve(ComplexPair* x, ComplexPair* y, u32 code, const TwiddleTables& tables) {
  assert(code >= fft_min_code && code <= tables.max_code);
  (x == y ? convolve<true> : convolve<false>)(x, y, code, tables);
}

}  // namespace vandrelith
