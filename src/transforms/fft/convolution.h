// The product of two real polynomials modulo t^L + 1, by a complex FFT.
//
// t^L + 1 = (t^(L/2) - i)(t^(L/2) + i), and a real polynomial is known from its first residue
// alone, whose coefficient j is p[j] + i p[j + L/2]. A ComplexPair holds coefficients 2j and 2j + 1
// of that residue, so the L points are an array of L/4 ComplexPairs, in natural order.

#pragma once

#include "transforms/fft/pair.h"
#include "transforms/fft/twiddles.h"

namespace vandrelith {

enum class SecondFactor {
  same,      // a square: y is x
  points,    // y is left as its spectrum
  spectrum,  // y is what an earlier product left, which spares one transform of the three
};

// Which operands, as points, have real coefficients only: those whose points from L/2 up are all
// zero, as they are for any number of less than half the capacity. Their first pass then leaves
// out the imaginary parts, and gives the same values as the full pass. Those parts are never read,
// so they need not have been written.
struct RealOperands {
  bool x = false;
  bool y = false;  // read only for SecondFactor::points
};

// x = (L/4) * x * y. The tables cover `code`.
void fft_convolve(ComplexPair* x, ComplexPair* y, SecondFactor factor, u32 code,
                  const TwiddleTables& tables, RealOperands real = {});

}  // namespace vandrelith
