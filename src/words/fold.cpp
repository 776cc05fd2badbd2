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
