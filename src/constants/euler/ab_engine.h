// The binary splitting of Series A and B over a range of terms (a, b], on truncated numbers:
//
//   P = b!/a!,   H = P (1/(a + 1) + ... + 1/b),
//   B = sum over j in (a, b] of n^(2j) (b!/j!)^2,
//   A = P * sum over j in (a, b] of n^(2j) (b!/j!)^2 (1/(a + 1) + ... + 1/j).
//
// The term j alone gives H = 1, P = j and B = A = 2^(2jk), whose power of two lives in the
// exponent. Two adjacent ranges make one by
//
//   H = Hl Pr + Hr Pl,  P = Pl Pr,  B = Bl Pr^2 + Br,  A = Al Pr^3 + Hl Pr Br + Ar Pl.
//
// The rising half (0, n] and the falling half (n, N] are two engines for the templates of
// splitting.h. They differ in where they cut and in which precision each product keeps: in the
// rising half the right range holds the larger terms, in the falling half the left one.

#pragma once

#include <array>

#include "bignum/series_plan.h"
#include "constants/series/splitting.h"
#include "platform/build.h"

namespace vandrelith {

// H, P, B, A. A range that ends the falling half has no H: nothing to its right needs it.
using EulerProducts = std::array<BigFloat, 4>;

// The precisions that the steps of a merge keep.
struct EulerMergePrecisions {
  u64 harmonic;     // H, and Hl Pr
  u64 right_terms;  // Ar Pl and Hl Pr Br
  u64 product;      // P
  u64 left_terms;   // Al Pr^3 and Bl Pr^2
  u64 sums;         // the sums that make A and B
};

// Consumes both ranges. The result has an H if the right range has one. With `swap`, nothing stays
// in RAM between the steps but their operands, and B is left in RAM.
EulerProducts euler_merge(AllocationHeap* heap, EulerProducts* left, EulerProducts* right,
                          const EulerMergePrecisions& precisions, bool normalize_p, u32 levels,
                          bool swap);

// The term j alone; without an H when `harmonic` is false.
EulerProducts euler_leaf(AllocationHeap* heap, u32 k, u64 j, bool harmonic);

struct EulerEngine {
  using Products = EulerProducts;
  static constexpr u64 leaf_terms = 1;

  bool rising;
  u32 k;
  u64 p;        // of the whole sum
  i64 largest;  // the size of the largest term

  u64 precision_at(u64 j) const;
  Products leaf(AllocationHeap* heap, const TermRange& range) const;
  u64 split_point(const TermRange& range, Stage stage) const;
  Products merge(AllocationHeap* heap, Products* left, Products* right, const Split& split) const;
};

// The thread splits that follow the RAM halvings of a chunk: with no threads to split over, the
// halvings go on down to short ranges, compacting the heap after each half.
inline u32 euler_ram_halvings(const SeriesChunk& chunk, u32 thread_depth) {
  return thread_depth == 0 ? unlimited_depth : chunk.ram_split_depth;
}

}  // namespace vandrelith
