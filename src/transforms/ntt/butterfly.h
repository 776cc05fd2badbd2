// The butterflies of the transform. Forward: (a, b) -> (a + b, (a - b) * omega^e). Inverse:
// (sum, difference) -> sum +- difference / omega^e, which gives back twice a and b.
//
// A twiddle of whole words only changes where the words of the difference are stored or read, so it
// costs nothing; the price is that the difference needs an element of its own. Finer twiddles take
// a second pass, but they occur only in the top few levels of the longest transforms.

#pragma once

#include "platform/types.h"

namespace vandrelith {

// Elements in normal form. `sum` may be a or b. So may `difference`, but only if e = 0.
struct NttButterfly {
  u32* a;
  u32* b;
  u32* sum;
  u32* difference;
};

// e < 64n. `spare` is one more element, for the fine twiddles.
void ntt_butterfly(const NttButterfly& x, usize n, usize e, u32* spare);
void ntt_butterfly_inverse(const NttButterfly& x, usize n, usize e, u32* spare);

}  // namespace vandrelith
