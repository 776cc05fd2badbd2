// The fold into residues modulo B^n - 1 and B^n + 1, and its inverse by the Chinese remainder
// theorem.

#include "words/fold.h"

#include <algorithm>

#include "words/words.h"

namespace vandrelith {

// With x = low + B^n * high the residues are low + high and low - high.
u32 words_fold(const u32* x, usize n, u32* dst) {
  assert(disjoint(dst, 2 * n, x, 2 * n));
  no_carry(words_increment(dst, n, words_add(x, x + n, n, dst)));
  return words_increment(dst + n, n, words_sub(x, x + n, n, dst + n));
}

// Since B^m = 1, the pieces of m words are added, and each carry out of the top comes in at the
// bottom. A carry can come round twice only from all ones, which it leaves as 1.
void words_fold_cyclic(const u32* x, usize n, usize m, u32* dst) {
  assert(m != 0 && disjoint(dst, m, x, n));
  std::fill(std::copy_n(x, std::min(n, m), dst), dst + m, 0);
  for (usize i = m; i < n; i += m) {
    const usize piece = std::min(n - i, m);
    u32 carry = words_add(dst, x + i, piece, dst);
    carry = words_increment(dst + piece, m - piece, carry);
    while (carry != 0) carry = words_increment(dst, m, carry);
  }
}

// x = r2 + (B^n + 1) * h, where h = (r1 - r2) / 2 modulo B^n - 1. Halving modulo B^n - 1 is a
// rotation by one bit. h is all ones only if r2 is zero, so x fits its 2n words.
void words_unfold(u32* v, usize n, u32 top) {
  assert(n != 0 && top <= 1);
  u32* const h = v;
  u32* const r2 = v + n;
  no_carry(words_decrement(h, n, words_sub(h, r2, n, h, top)));
  const u32 lowest_bit = words_shr(h, n, 1, h);
  h[n - 1] |= lowest_bit;

  no_carry(words_increment(h, n, words_add_n(r2, h, n) + top));
  std::swap_ranges(h, h + n, r2);
}

}  // namespace vandrelith
