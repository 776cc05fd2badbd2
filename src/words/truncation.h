// The rule of the "high" products, which deliver only the words from `skip` up.
//
// Times the whole of a b-word operand, the lowest skip - b words of the other stay below B^skip, so
// they are left out; and likewise the other way round. The result is thus never above the true
// words from `skip` up, and at most 2 units below them. It is exact when nothing is left out.

#pragma once

#include <algorithm>
#include <cassert>
#include <utility>

#include "runtime/heap.h"

namespace vandrelith {

// What is left of an a-word by b-word product. a + b - skip is unchanged.
struct Truncation {
  u64 a_dropped;  // low words left out
  u64 b_dropped;
  u64 a;  // words kept
  u64 b;
  u64 skip;  // counted in the product of the kept words
};

constexpr Truncation truncate_lengths(u64 a, u64 b, u64 skip) {
  assert(skip < a + b);
  const u64 a_dropped = skip > b ? skip - b : 0;
  const u64 b_dropped = skip > a ? skip - a : 0;
  return {a_dropped, b_dropped, a - a_dropped, b - b_dropped, skip - a_dropped - b_dropped};
}

// The same for operands in memory, the longer one first.
struct TruncatedOperands {
  const u32* p;
  usize a;
  const u32* q;
  usize b;
  usize skip;
};

inline TruncatedOperands truncate_operands(const u32* p, usize a, const u32* q, usize b,
                                           usize skip) {
  if (a < b) {
    std::swap(p, q);
    std::swap(a, b);
  }
  const Truncation cut = truncate_lengths(a, b, skip);
  return {p + cut.a_dropped, usize(cut.a), q + cut.b_dropped, usize(cut.b), usize(cut.skip)};
}

// For methods that cannot leave out the low words: out = words [skip, length) of what
// multiply(product) writes.
template <class Multiply>
void keep_high_words(AllocationHeap* heap, usize length, u32* out, usize skip, Multiply multiply) {
  if (skip == 0) return multiply(out);
  const ScratchArray<u32> product(heap, length);
  multiply(product.data);
  std::copy(product.data + skip, product.data + length, out);
}

}  // namespace vandrelith
