// A twiddle of k whole words is folded into the sum-and-difference pass: the low n - k words of
// a - b are stored k words up and the rest, as b - a, at the bottom. A finer twiddle multiplies the
// difference by its root through the spare element, after the pass or, inverse, before it.

#include "transforms/ntt/butterfly.h"

#include "transforms/ntt/ring.h"
#include "transforms/ntt/sum_difference.h"

namespace vandrelith {
namespace {

// The exponent of omega that moves an element by one word.
constexpr usize word_exponent = 2 * word_bits;

// The butterfly with the twiddle B^k, k < n. The lower n - k words of a - b move up by k. The rest
// wrap around negated, so there the operands change places.
void ntt_butterfly_words(const u32* a, const u32* b, usize n, usize k, u32* sum, u32* difference) {
  const usize cut = n - k;
  const i64 a_top = a[n];
  const i64 b_top = b[n];
  const Carries low = words_sum_difference(a, b, cut, sum, difference + k);
  const Carries high = words_sum_difference(b + cut, a + cut, k, sum + cut, difference);
  ntt_normalise(sum, n, cut, low.carry, a_top + b_top + high.carry);
  ntt_normalise(difference, n, k, b_top - a_top - high.borrow, -i64{low.borrow});
}

// Divided by B^k, the difference has its upper n - k words at the bottom, its top word on them, and
// from there up its lower k words negated, so there the results change places.
void ntt_butterfly_words_inverse(const u32* sum, const u32* difference, usize n, usize k, u32* a,
                                 u32* b) {
  const usize cut = n - k;
  const i64 sum_top = sum[n];
  const i64 difference_top = difference[n];
  const Carries low = words_sum_difference(sum, difference + k, cut, a, b);
  const Carries high = words_sum_difference(sum + cut, difference, k, b + cut, a + cut);
  ntt_normalise(a, n, cut, difference_top + low.carry, sum_top - high.borrow);
  ntt_normalise(b, n, cut, -difference_top - low.borrow, sum_top + high.carry);
}

}  // namespace

void ntt_butterfly(const NttButterfly& x, usize n, usize e, u32* spare) {
  assert(e < word_exponent * n && (e == 0 || (x.difference != x.a && x.difference != x.b)));
  if (e % word_exponent == 0) {
    ntt_butterfly_words(x.a, x.b, n, e / word_exponent, x.sum, x.difference);
  } else {
    ntt_butterfly_words(x.a, x.b, n, 0, x.sum, spare);
    ntt_mul_root(spare, n, e, x.difference);
  }
}

void ntt_butterfly_inverse(const NttButterfly& x, usize n, usize e, u32* spare) {
  assert(e < word_exponent * n && (e == 0 || (x.difference != x.a && x.difference != x.b)));
  if (e % word_exponent == 0) {
    ntt_butterfly_words_inverse(x.sum, x.difference, n, e / word_exponent, x.a, x.b);
  } else {
    ntt_mul_root_inverse(x.difference, n, e, spare);
    ntt_butterfly_words_inverse(x.sum, spare, n, 0, x.a, x.b);
  }
}

}  // namespace vandrelith
