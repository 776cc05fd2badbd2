// The word routines that are too long to be inline: shifts, negation and rows of one-word
// products.

#include "words/words.h"

namespace vandrelith {
namespace {

// A limb times a word carries out less than a word, so the odd word can take the carry over.
template <bool accumulate>
u32 mul_row(const u32* src, usize n, u32 x, u32* dst) {
  const Limb carry = limbs_mul_row<accumulate>(src, n / limb_words, x, dst);
  if (n % limb_words == 0) return u32(carry);
  const u64 top = u64{src[n - 1]} * x + carry + (accumulate ? dst[n - 1] : 0);
  dst[n - 1] = u32(top);
  return u32(top >> word_bits);
}

void move_words(const u32* src, usize n, u32* dst) {
  if (n != 0 && dst != src) std::memmove(dst, src, n * sizeof(u32));
}

}  // namespace

u32 words_mod_prime31(const u32* x, usize n) {
  constexpr u64 prime = (u64{1} << 31) - 1;
  const auto fold = [](u64 v) { return (v & prime) + (v >> 31); };
  // Below 2^31 + 2^10 between the steps. Since B^k = 2^k, eight words at a time are a sum below
  // 2^40, which the doubled residue joins eight times over: one fold for eight words.
  u64 residue = 0;
  usize i = n;
  for (; i >= 8; i -= 8) {
    const u32* const w = x + i - 8;
    u64 block = 0;
    for (u32 k = 8; k-- != 0;) block = 2 * block + w[k];
    residue = fold((residue << 8) + block);
  }
  while (i-- != 0) residue = fold(2 * residue + x[i]);
  residue = fold(residue);
  return u32(residue >= prime ? residue - prime : residue);
}

u32 words_negate(const u32* src, usize n, u32* dst) {
  assert(disjoint_or_same(dst, n, src, n));
  for (usize i = 0; i < n; ++i) dst[i] = ~src[i];
  return 1 - words_increment(dst, n);
}

u32 words_shl(const u32* src, usize n, u32 s, u32* dst) {
  assert(s < word_bits && (dst >= src || disjoint_or_same(dst, n, src, n)));
  if (s == 0 || n == 0) {
    move_words(src, n, dst);
    return 0;
  }
  const u32 back = word_bits - s;
  const u32 shifted_out = src[n - 1] >> back;
  while (n > limb_words) {
    n -= limb_words;
    store_limb(dst + n, load_limb(src + n) << s | src[n - 1] >> back);
  }
  while (--n != 0) dst[n] = src[n] << s | src[n - 1] >> back;
  dst[0] = src[0] << s;
  return shifted_out;
}

u32 words_shr(const u32* src, usize n, u32 s, u32* dst) {
  assert(s < word_bits && (dst <= src || disjoint_or_same(dst, n, src, n)));
  if (s == 0 || n == 0) {
    move_words(src, n, dst);
    return 0;
  }
  const u32 back = word_bits - s;
  const u32 shifted_out = src[0] << back;
  usize i = 0;
  for (; i + limb_words < n; i += limb_words) {
    store_limb(dst + i, load_limb(src + i) >> s | Limb{src[i + limb_words]} << (limb_bits - s));
  }
  for (; i + 1 < n; ++i) dst[i] = src[i] >> s | src[i + 1] << back;
  dst[i] = src[i] >> s;
  return shifted_out;
}

u32 words_mul_u32(const u32* src, usize n, u32 x, u32* dst) {
  assert(dst <= src || disjoint_or_same(dst, n, src, n));
  return mul_row<false>(src, n, x, dst);
}

u32 words_addmul_u32(const u32* src, usize n, u32 x, u32* dst) {
  assert(disjoint_or_same(dst, n, src, n));
  return mul_row<true>(src, n, x, dst);
}

void words_mul_u64_inplace(u32* p, usize n, u64 x) {
  u64 carry = 0;
  usize i = 0;
  if constexpr (limb_bits == 64) {
    carry = limbs_mul_row<false>(p, n / limb_words, Limb(x), p);
    i = whole_limb_words(n);
  }
  for (; i < n; ++i) {
    const u64 low = u64{p[i]} * u32(x) + u32(carry);
    carry = p[i] * (x >> word_bits) + (carry >> word_bits) + (low >> word_bits);
    p[i] = u32(low);
  }
  p[n] = u32(carry);
  p[n + 1] = u32(carry >> word_bits);
}

}  // namespace vandrelith
