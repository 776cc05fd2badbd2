// The integers of the few terms at the bottom of a splitting. They live on the stack and have
// operators, so that a term is written like its formula and costs no allocation.
//
// Every factor is taken as 64 bits wide, which makes one formula serve all term indices. That is
// free in the 64-bit build, and the 32-bit build skips the high limb when it is zero.

#pragma once

#include <algorithm>
#include <cassert>

#include "bignum/shifted_int.h"
#include "words/words.h"

namespace vandrelith {

struct LeafInt {
  // Enough for the longest leaf of any series at term indices up to 2^48.
  static constexpr usize capacity = 96;

  usize length;  // in words, but always whole limbs, and at least one
  alignas(Limb) u32 words[capacity];

  LeafInt() = default;

  LeafInt(u64 value) : length(value >> word_bits == 0 ? limb_words : 2) {
    std::memcpy(words, &value, sizeof value);
  }

  // Copies the words in use only.
  LeafInt(const LeafInt& x) : length(x.length) { std::copy_n(x.words, length, words); }

  // Lowers the length past leading zero limbs.
  void trim() {
    while (length > limb_words && load_limb(words + length - limb_words) == 0) length -= limb_words;
  }
};

// Quickest with the shorter factor on the right.
inline LeafInt operator*(const LeafInt& x, const LeafInt& y) {
  LeafInt product;
  product.length = x.length + y.length;
  assert(product.length <= LeafInt::capacity);
  const usize limbs = x.length / limb_words;
  u32* row = product.words;
  store_limb(row + x.length, limbs_mul_row<false>(x.words, limbs, load_limb(y.words), row));
  for (usize i = limb_words; i < y.length; i += limb_words) {
    row += limb_words;
    store_limb(row + x.length, limbs_mul_row<true>(x.words, limbs, load_limb(y.words + i), row));
  }
  product.trim();
  return product;
}

// x + y, or x - y for x >= y.
template <bool subtract>
LeafInt leaf_add_or_sub(const LeafInt& x, const LeafInt& y) {
  const auto limb_at = [](const LeafInt& z, usize i) {
    return i < z.length ? load_limb(z.words + i) : 0;
  };
  LeafInt result;
  result.length = std::max(x.length, y.length) + limb_words;
  assert(result.length <= LeafInt::capacity);
  Limb carry = 0;
  for (usize i = 0; i < result.length; i += limb_words) {
    const DoubleLimb a = limb_at(x, i);
    const DoubleLimb sum = subtract ? a - limb_at(y, i) - carry : a + limb_at(y, i) + carry;
    store_limb(result.words + i, Limb(sum));
    carry = Limb(sum >> limb_bits) & 1;
  }
  no_carry(u32(carry));
  result.trim();
  return result;
}

inline LeafInt operator+(const LeafInt& x, const LeafInt& y) {
  return leaf_add_or_sub<false>(x, y);
}

inline LeafInt operator-(const LeafInt& x, const LeafInt& y) { return leaf_add_or_sub<true>(x, y); }

// A copy of x, which is not zero, in the heap. Its low zero words become the shift.
inline ShiftedInt leaf_store(AllocationHeap* heap, const LeafInt& x) {
  usize shift = 0;
  while (x.words[shift] == 0) ++shift;
  const usize length = words_significant(x.words, x.length) - shift;
  u32* const block = heap_array<u32>(heap, length);
  std::copy_n(x.words + shift, length, block);
  return {i64(shift), length, block, block, length};
}

}  // namespace vandrelith
