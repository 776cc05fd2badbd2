// The powers of 10^9 by which the radix conversion divides, and their reciprocals, which turn each
// division into two products. Every level is the square of the one below.

#pragma once

#include <array>

#include "bignum/bigfloat.h"

namespace vandrelith {

// 32 log10(2) / 9, and its inverse.
inline constexpr double decimal_words_per_word = 1.070328873471933;
inline constexpr double words_per_decimal_word = 0.9342922766870708;

// The words of base 10^9 that are set aside for an integer of `length` words. One more than the
// whole part of 32 length log10(2) / 9 holds every such integer, as that ratio is never whole. The
// second covers the product in doubles: decimal_words_per_word lies 1.9e-16 below the ratio, and
// the truncated product is one less than its whole part at 961 lengths below 2^32, the first of
// them 121,016,541. The table, sized from the number before scaling multiplies it by up to 10^9,
// also needs the second word for the scaled integer to stay below the square of its top power; a
// table one word short would still convert, its highest leaf taking the rest.
constexpr u64 decimal_words_for(u64 length) {
  return u64(decimal_words_per_word * double(length)) + 2;
}

// A piece of at most this many words of base 10^9 is converted by the schoolbook method.
inline constexpr u64 radix_leaf_words = 15;

struct RadixShape {
  u64 level0_words;  // 8 to 15; 0 without levels
  u32 level_count;
};

// The levels that halve an integer of `length` words down to leaves.
constexpr RadixShape radix_shape(u64 length) {
  RadixShape shape = {};
  for (u64 n = decimal_words_for(length); n > radix_leaf_words; ++shape.level_count) {
    shape.level0_words = n = (n + 1) / 2;
  }
  return shape;
}

// About the length of the highest power; 0 without levels.
constexpr u64 radix_top_power_words(RadixShape shape) {
  return u64(words_per_decimal_word * double((shape.level0_words << shape.level_count) / 2));
}

// Only the entries below shape.level_count are filled.
struct RadixTable {
  static constexpr u32 max_levels = 32;

  RadixShape shape;
  std::array<BigFloat, max_levels> power;    // 10^(9 level0_words 2^i), exactly
  std::array<BigFloat, max_levels> inverse;  // 1 / power[i], to 4 words more than its top position
};

// Fills the table for converting `number`, and reports progress and time. When swapping, the
// entries end on disk only.
void radix_table_build(AllocationHeap* heap, const BigFloat& number, RadixTable* table,
                       ComputationMode mode, u32 levels);

void radix_table_destroy(RadixTable* table);

// The most that forming the reciprocal of level i takes from a heap, with those of levels
// [first, i) kept beside it.
u64 radix_inverse_bytes(const RadixTable& table, u32 first, u32 i, u32 levels);

// Leaves every entry on disk only.
void radix_table_swap_out(RadixTable* table);

// Reads back the levels whose power has at most half the words of an n-word integer.
void radix_table_swap_in(AllocationHeap* heap, RadixTable* table, u64 n);

// out = 10^(9 n), to p words; for n < 0 too.
void power_of_billion_signed(AllocationHeap* heap, i64 n, BigFloat* out, u64 p, u32 levels);

}  // namespace vandrelith
