// Linear-time arithmetic on bare word arrays.
//
// Lengths may be zero and numbers may have leading zero words. Unless a routine says otherwise,
// dst is either one of the sources or overlaps none of them.

#pragma once

#include <cassert>
#include <cstdint>

#include "words/limb.h"

namespace vandrelith {

// Marks a carry or borrow that the mathematics rules out.
inline void no_carry([[maybe_unused]] u32 carry) { assert(carry == 0); }

// Whether the word ranges [p, p + n) and [q, q + m) have no word in common. The addresses are
// compared as integers, since the ranges may lie in different arrays; an empty range overlaps
// nothing.
inline bool disjoint(const u32* p, usize n, const u32* q, usize m) {
  const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t b = reinterpret_cast<std::uintptr_t>(q);
  return n == 0 || m == 0 || a + n * sizeof(u32) <= b || b + m * sizeof(u32) <= a;
}

// Whether they are disjoint or one and the same: all that a routine allows where its result may
// replace an operand but must not overlap it otherwise.
inline bool disjoint_or_same(const u32* p, usize n, const u32* q, usize m) {
  return (p == q && n == m) || disjoint(p, n, q, m);
}

// The contract of every product: out[0, length) has no word in common with either operand.
inline bool product_apart(const u32* out, usize length, const u32* p, usize a, const u32* q,
                          usize b) {
  return disjoint(out, length, p, a) && disjoint(out, length, q, b);
}

// n, lowered past leading zero words.
inline usize words_significant(const u32* p, usize n) {
  while (n != 0 && p[n - 1] == 0) --n;
  return n;
}

// The sign of p - q.
inline int words_compare(const u32* p, const u32* q, usize n) {
  while (n-- != 0) {
    if (p[n] != q[n]) return p[n] < q[n] ? -1 : 1;
  }
  return 0;
}

// dst = a + b + carry over n words, for a carry of 0 or 1. Returns the carry.
inline u32 words_add(const u32* a, const u32* b, usize n, u32* dst, u32 carry = 0) {
  assert(disjoint_or_same(dst, n, a, n) && disjoint_or_same(dst, n, b, n));
  carry = limbs_add_or_sub<false>(a, b, n / limb_words, dst, carry);
  if (n % limb_words == 0) return carry;
  const u64 top = u64{a[n - 1]} + b[n - 1] + carry;
  dst[n - 1] = u32(top);
  return u32(top >> word_bits);
}

// dst = a - b - borrow over n words, for a borrow of 0 or 1. Returns the borrow.
inline u32 words_sub(const u32* a, const u32* b, usize n, u32* dst, u32 borrow = 0) {
  assert(disjoint_or_same(dst, n, a, n) && disjoint_or_same(dst, n, b, n));
  borrow = limbs_add_or_sub<true>(a, b, n / limb_words, dst, borrow);
  if (n % limb_words == 0) return borrow;
  const u64 top = u64{a[n - 1]} - b[n - 1] - borrow;
  dst[n - 1] = u32(top);
  return u32(top >> word_bits) & 1;
}

// p += q over n words. Returns the carry.
inline u32 words_add_n(u32* p, const u32* q, usize n) { return words_add(p, q, n, p); }

// p += c, and p -= c, for any word c. They stop as soon as the carry does, and return what is left
// of it after n words.
inline u32 words_increment(u32* p, usize n, u32 c = 1) {
  for (usize i = 0; c != 0 && i < n; ++i) c = __builtin_add_overflow(p[i], c, &p[i]);
  return c;
}

inline u32 words_decrement(u32* p, usize n, u32 c = 1) {
  for (usize i = 0; c != 0 && i < n; ++i) c = __builtin_sub_overflow(p[i], c, &p[i]);
  return c;
}

// p += q for the n words of q. The carry runs on through p, which must be long enough to absorb it.
inline void words_add_inplace(u32* p, const u32* q, usize n) {
  if (words_add_n(p, q, n) == 0) return;
  while (++p[n] == 0) ++n;
}

// dst = -src modulo B^n. Returns the borrow: 1 unless src is zero.
u32 words_negate(const u32* src, usize n, u32* dst);

// x modulo the prime 2^31 - 1, a check that costs one pass: since 2^32 = 2 there, each word costs a
// doubling and an addition.
u32 words_mod_prime31(const u32* x, usize n);

// dst = src * 2^s for s < 32. Returns the bits shifted out. dst may start above src.
u32 words_shl(const u32* src, usize n, u32 s, u32* dst);

// dst = floor(src / 2^s) for s < 32. Returns the bits shifted out, at the top of a word. dst may
// start below src.
u32 words_shr(const u32* src, usize n, u32 s, u32* dst);

// dst = src * x, and dst += src * x, over n words. Return the carry word. The first allows dst to
// start below src.
u32 words_mul_u32(const u32* src, usize n, u32 x, u32* dst);
u32 words_addmul_u32(const u32* src, usize n, u32 x, u32* dst);
inline u32 words_mul_u32_inplace(u32* p, usize n, u32 x) { return words_mul_u32(p, n, x, p); }

// p[0, n + 2) = p[0, n) * x.
void words_mul_u64_inplace(u32* p, usize n, u64 x);

}  // namespace vandrelith
