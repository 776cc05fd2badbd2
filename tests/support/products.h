// The one harness for every multiplier: awkward operands, guarded outputs, and references that
// share no code with the program.

#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

#include "platform/types.h"

namespace vandrelith {

using Words = std::vector<u32>;
using WordSpan = std::span<const u32>;

// Uniform random words almost never carry far or round badly; the other patterns do.
enum class Pattern {
  random,
  runs,         // long runs of ones and of zeros
  ones,         // B^n - 1
  nearly_ones,  // the same with one word random
  power_of_two,
};
inline constexpr Pattern all_patterns[] = {Pattern::random, Pattern::runs, Pattern::ones,
                                           Pattern::nearly_ones, Pattern::power_of_two};

// n words, the top one not zero. The same arguments give the same words on every target.
Words make_operand(usize n, Pattern pattern = Pattern::random, u32 seed = 1);

// The schoolbook product, in a.size() + b.size() words.
Words reference_product(WordSpan a, WordSpan b);

// A residue modulo B^m - 1 with its second form of zero, all ones, made zeros.
Words without_all_ones(Words residue);

// n words of rubbish between guard words, which must be intact at the end of the scope.
struct GuardedWords {
  explicit GuardedWords(usize n);
  GuardedWords(const GuardedWords&) = delete;
  ~GuardedWords();

  u32* data();
  operator u32*() { return data(); }
  WordSpan span() const;
  Words words() const;

 private:
  Words storage;
};

// Whether `product`, with or without leading zeros, is a * b: by the schoolbook for small operands
// and by residues modulo three primes for large ones.
testing::AssertionResult is_product(WordSpan a, WordSpan b, WordSpan product);

// Whether `high` is floor(whole / B^skip) less at most `slack` units: 2 for the high products of
// truncation.h, 2 more for those of the NTT, which also miss the carry from below their window
// (ntt_mul.h).
inline constexpr u32 truncation_slack = 2;
inline constexpr u32 ntt_truncation_slack = truncation_slack + 2;
testing::AssertionResult is_high_part(WordSpan whole, usize skip, WordSpan high,
                                      u32 slack = truncation_slack);

// Writes the words of a * b from `skip` up.
using Multiplier = std::function<void(WordSpan a, WordSpan b, u32* out, usize skip)>;

// Tries the multiplier on operands of each pattern: with skip 0, where it must be exact, and then
// with each of `skips`, where it may fall short by `slack`. For squares, a and b are the same
// array.
void expect_products(const Multiplier& multiply, usize a, usize b,
                     const std::vector<usize>& skips = {},
                     std::span<const Pattern> patterns = all_patterns,
                     u32 slack = truncation_slack);
void expect_squares(const Multiplier& square, usize n, const std::vector<usize>& skips = {},
                    std::span<const Pattern> patterns = all_patterns, u32 slack = truncation_slack);

}  // namespace vandrelith
