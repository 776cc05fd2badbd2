// The Machin-like formulas of the logarithms: sums of small multiples of ArcCoth values.

#pragma once

#include <span>

#include "bignum/bigfloat.h"

namespace vandrelith {

struct MachinTerm {
  i32 coefficient;
  u32 x;
};

// The smallest x, whose series is the longest, comes first, while the heap is still empty.
using MachinFormula = std::span<const MachinTerm>;

inline constexpr MachinTerm log2_machin1[] = {{18, 26}, {-2, 4801}, {8, 8749}};
inline constexpr MachinTerm log2_machin2[] = {{144, 251}, {54, 449}, {-38, 4801}, {62, 8749}};
inline constexpr MachinTerm log10_machin1[] = {{478, 251}, {180, 449}, {-126, 4801}, {206, 8749}};
inline constexpr MachinTerm log10_machin2[] = {{239, 99}, {-59, 449}, {113, 4801}, {-33, 8749}};

// Shares all but its first ArcCoth with the second formula, as the two for Log(10) do.
inline constexpr MachinTerm log2_machin3[] = {{72, 99}, {-18, 449}, {34, 4801}, {-10, 8749}};

// The value of the formula to `words` words, in threading mode k. It is left in RAM.
BigFloat machin_sum(AllocationHeap* heap, MachinFormula formula, u64 words, u32 k,
                    ComputationMode mode, bool print);

// The values of two formulas that differ only in their first x, each ArcCoth computed once. With
// swapping they are left on disk.
void machin_sum_pair(AllocationHeap* heap, MachinFormula first, MachinFormula second,
                     BigFloat* first_sum, BigFloat* second_sum, u64 words, u32 k,
                     ComputationMode mode);

}  // namespace vandrelith
