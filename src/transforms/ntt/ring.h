// Arithmetic on single elements of the ring modulo 2^N + 1 (see array.h). Nothing here multiplies:
// since 2^N = -1, a power of two moves the bits up, and those that leave the top come back at the
// bottom negated. Elements are read and written in normal form.

#pragma once

#include <algorithm>

#include "words/words.h"

namespace vandrelith {

// p += amount over n words, for |amount| < 2^32. Returns the signed carry.
inline i64 words_add_signed(u32* p, usize n, i64 amount) {
  for (usize i = 0; amount != 0 && i < n; ++i) {
    amount += p[i];
    p[i] = u32(amount);
    amount >>= word_bits;
  }
  return amount;
}

// Brings x[0, n) + top * 2^N into normal form, in x[0, n].
inline void ntt_normalise(u32* x, usize n, i64 top) {
  // A carry out of the first fold is folded in turn. That one leaves again only for the value -1.
  x[n] = words_add_signed(x, n, -words_add_signed(x, n, -top)) != 0;
  if (x[n] != 0) std::fill_n(x, n, 0);
}

// The same for x[0, n) + seam * B^k + top * 2^N, k <= n: a result that was put together from two
// runs of words, with what the lower run still owes to the upper one.
inline void ntt_normalise(u32* x, usize n, usize k, i64 seam, i64 top) {
  ntt_normalise(x, n, top + words_add_signed(x + k, n - k, seam));
}

// dst = -src. They may be the same element.
void ntt_negate(const u32* src, usize n, u32* dst);

// dst = src * omega^e and dst = src / omega^e, for e < 128n and distinct elements.
void ntt_mul_root(const u32* src, usize n, usize e, u32* dst);
void ntt_mul_root_inverse(const u32* src, usize n, usize e, u32* dst);

// out = product modulo 2^N + 1, for a product of 2n words.
void ntt_reduce_product(const u32* product, usize n, u32* out);

// out = x modulo 2^N + 1, for x of any length. No overlap.
void ntt_reduce(const u32* x, usize length, usize n, u32* out);

}  // namespace vandrelith
