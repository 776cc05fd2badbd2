// The array is read as a polynomial in u = t^2, modulo u^(L/4) - i, whose coefficients are pairs.
// The passes factor that modulus all the way down to u - r = t^2 - r, where what is left of each
// operand is linear in t and is multiplied out directly. Splitting t^(L/2) - i itself, instead of a
// cyclic modulus, means that there are no weights to apply.
//
// Both operands descend together, depth first, and each block's product is transformed back as soon
// as it is complete. So a block that fits a cache is finished there.

#include "transforms/fft/convolution.h"

#include <bit>
#include <cassert>

#include "transforms/fft/lengths.h"
#include "transforms/fft/passes.h"

namespace vandrelith {
namespace {

// The recursion ends in runs of such nodes, which are done a level at a time: the steps of one
// level are independent, so the processor overlaps them.
constexpr usize leaf_size = 16;

void leaves_forward(ComplexPair* x, const Twiddles* table, usize first, usize count) {
  for (usize j = 0; j < count; ++j) fft_radix4_forward(x + leaf_size * j, 4, table[first + j]);
  for (usize j = 0; j < 4 * count; ++j) fft_radix4_forward(x + 4 * j, 1, table[4 * first + j]);
}

void leaves_inverse(ComplexPair* x, const Twiddles* table, usize first, usize count) {
  for (usize j = 0; j < 4 * count; ++j) fft_radix4_inverse(x + 4 * j, 1, table[4 * first + j]);
  for (usize j = 0; j < count; ++j) fft_radix4_inverse(x + leaf_size * j, 4, table[first + j]);
}

// Multiplies two neighbouring residues, modulo t^2 - r and t^2 + r, side by side:
// (a0 + a1 t)(b0 + b1 t) = (a0 b0 +- r a1 b1) + (a0 b1 + a1 b0) t. Here r is w, or iw if `turned`.
template <bool squaring, bool turned>
inline void multiply_linear(ComplexPair* x, const ComplexPair* y, const ComplexPair& plus_minus_w) {
  const ComplexPair a0 = firsts(x[0], x[1]), a1 = seconds(x[0], x[1]);
  ComplexPair low, middle, high;
  if constexpr (squaring) {
    low = square(a0);
    middle = a0 * a1 * 2;
    high = square(a1);
  } else {
    const ComplexPair b0 = firsts(y[0], y[1]), b1 = seconds(y[0], y[1]);
    low = a0 * b0;
    middle = a0 * b1 + a1 * b0;
    high = a1 * b1;
  }
  low = turned ? add_i(low, high * plus_minus_w) : low + high * plus_minus_w;
  x[0] = firsts(low, middle);
  x[1] = seconds(low, middle);
}

// The four residues under each of `count` nodes of the last level.
template <bool squaring>
void multiply_residues(ComplexPair* x, const ComplexPair* y, const Twiddles* nodes, usize count) {
  for (usize j = 0; j < count; ++j, x += 4, y += 4) {
    const ComplexPair w = both(nodes[j].w1);
    const ComplexPair plus_minus_w = {w.re * Pair{1, -1}, w.im * Pair{1, -1}};
    multiply_linear<squaring, false>(x, y, plus_minus_w);
    multiply_linear<squaring, true>(x + 2, y + 2, plus_minus_w);
  }
}

// The products in `count` neighbouring nodes of `size` coefficients, a power of two. `real` can
// only hold at the top, where the operands are still points.
void convolve_nodes(ComplexPair* x, ComplexPair* y, bool y_is_points, const Twiddles* table,
                    usize first, usize count, usize size, RealOperands real = {}) {
  if (size == leaf_size) {
    // Only the shortest transform starts with its leaves, which have no pass for real operands; it
    // is too short for that to matter, so their imaginary parts become zeros instead.
    const auto clear_imaginary = [count](ComplexPair* z) {
      for (usize j = 0; j < leaf_size * count; ++j) z[j].im = both(0);
    };
    if (real.x) clear_imaginary(x);
    if (real.y && y_is_points) clear_imaginary(y);
    leaves_forward(x, table, first, count);
    if (y_is_points) leaves_forward(y, table, first, count);
    (x == y ? multiply_residues<true> : multiply_residues<false>)(x, y, table + 4 * first,
                                                                  4 * count);
    return leaves_inverse(x, table, first, count);
  }
  for (usize node = first; node < first + count; ++node, x += size, y += size) {
    if (std::countr_zero(size) % 2 == 0) {
      const auto forward = [&](ComplexPair* z, bool z_real) {
        if (z_real) {
          fft_radix4_forward_real(z, size / 4, table[node]);
        } else {
          fft_radix4_forward(z, size / 4, table[node]);
        }
      };
      forward(x, real.x);
      if (y_is_points) forward(y, real.y);
      convolve_nodes(x, y, y_is_points, table, 4 * node, 4, size / 4);
      fft_radix4_inverse(x, size / 4, table[node]);
    } else {
      const auto forward = [&](ComplexPair* z, bool z_real) {
        if (z_real) {
          fft_radix2_forward_real(z, size / 2, table[node].w2);
        } else {
          fft_radix2_forward(z, size / 2, table[node].w2);
        }
      };
      forward(x, real.x);
      if (y_is_points) forward(y, real.y);
      convolve_nodes(x, y, y_is_points, table, 2 * node, 2, size / 2);
      fft_radix2_inverse(x, size / 2, table[node].w2);
    }
  }
}

}  // namespace

void fft_convolve(ComplexPair* x, ComplexPair* y, SecondFactor factor, u32 code,
                  const TwiddleTables& tables, RealOperands real) {
  assert(code >= fft_min_code && code <= tables.max_code);
  assert((factor == SecondFactor::same) == (y == x));
  const bool y_is_points = factor == SecondFactor::points;
  const usize size = fft_length_from_code(code) / 4;
  if (!fft_has_radix3(code)) {
    return convolve_nodes(x, y, y_is_points, tables.pow2, 1, 1, size, real);
  }
  const auto forward = [&](ComplexPair* z, bool z_real) {
    if (z_real) {
      fft_radix3_forward_real(z, size / 3);
    } else {
      fft_radix3_forward(z, size / 3);
    }
  };
  forward(x, real.x);
  if (y_is_points) forward(y, real.y);
  convolve_nodes(x, y, y_is_points, tables.radix3, 3, 3, size / 3);
  fft_radix3_inverse(x, size / 3);
}

}  // namespace vandrelith
