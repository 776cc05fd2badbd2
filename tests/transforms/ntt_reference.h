// Slow and plain arithmetic modulo B^n + 1 for the tests of the number-theoretic transform, and
// arrays with guarded memory.

#pragma once

#include <algorithm>

#include "support/products.h"
#include "transforms/ntt/array.h"

namespace vandrelith {

// sum += sign * x * B^at, modulo B^sum.size().
inline void accumulate(Words* sum, WordSpan x, usize at = 0, int sign = 1) {
  i64 carry = 0;
  for (usize i = 0; at + i < sum->size() && (i < x.size() || carry != 0); ++i) {
    // The carry is signed: a borrow leaves it at -1, and it runs on past the end of x until it is
    // 0 or the sum ends.
    carry += (*sum)[at + i] + sign * i64{i < x.size() ? x[i] : 0};
    (*sum)[at + i] = u32(carry);
    carry >>= 32;
  }
}

// An element in normal form.
struct Residue {
  Words words;

  // x modulo B^n + 1.
  Residue(WordSpan x, usize n) : words(n + 1) {
    Words modulus(n + 1);
    modulus.front() = modulus.back() = 1;
    for (usize at = 0; at < x.size(); at += n) {
      // B^n is -1 here, so blocks of n words are added and subtracted in turn.
      accumulate(&words, x.subspan(at, std::min(n, x.size() - at)), 0, at / n % 2 ? -1 : 1);
      // Taking the modulus off once and adding it back while the top word is negative leaves 0 to
      // B^n, so the top word is 1 only for B^n, which is -1.
      accumulate(&words, modulus, 0, -1);
      while (i32(words.back()) < 0) accumulate(&words, modulus);
    }
  }

  usize n() const { return words.size() - 1; }
};

inline Residue power_of_two(usize bits, usize n) {
  Words x(bits / 32 + 1);
  x.back() = u32{1} << bits % 32;
  return {x, n};
}

inline Residue operator*(const Residue& a, const Residue& b) {
  return {reference_product(a.words, b.words), a.n()};
}

// Two normal elements sum to at most 2 * B^n, which still fits in n + 1 words.
inline Residue operator+(Residue a, const Residue& b) {
  accumulate(&a.words, b.words);
  return {a.words, a.n()};
}

// 2^(32n) is -1, so this adds the negated b.
inline Residue operator-(const Residue& a, const Residue& b) {
  return a + b * power_of_two(32 * a.n(), a.n());
}

// The root's square is 2: (2^(24n) - 2^(8n))^2 = 2^(48n) - 2 * 2^(32n) + 2^(16n), where the outer
// terms cancel. So omega^7 is 2^3 times the root, and exponents repeat after 128n.
inline Residue root_power(usize e, usize n) {
  const Residue even = power_of_two(e % (128 * n) / 2, n);
  return e % 2 == 0 ? even : even * (power_of_two(24 * n, n) - power_of_two(8 * n, n));
}

// Elements whose carries run far, or that land on -1.
inline std::vector<Residue> awkward_elements(usize n) {
  const Residue one = power_of_two(0, n);
  const Residue half = power_of_two(16 * n, n);
  const Residue minus_one = power_of_two(32 * n, n);
  return {one - one,
          one,
          minus_one,
          minus_one - one,
          half,
          half - one,
          minus_one - half,
          {make_operand(n, Pattern::runs), n},
          {make_operand(n), n}};
}

struct TestArray {
  GuardedWords storage;
  GuardedWords scratch;
  NttArray array;

  // The array points into storage, which must therefore be declared before it.
  TestArray(usize n, u32 log2_length, u32 depth = 0)
      : storage((n + 1) << log2_length),
        scratch(usize(ntt_scratch_words(n, depth))),
        array{storage, n, n + 1, log2_length} {}

  Words get(usize j) const { return {array[j], array[j] + array.stride}; }
  // Takes at most n + 1 words and clears the rest of the element.
  void set(usize j, WordSpan x) const {
    std::fill(std::copy(x.begin(), x.end(), array[j]), array[j] + array.stride, 0);
  }
};

}  // namespace vandrelith
