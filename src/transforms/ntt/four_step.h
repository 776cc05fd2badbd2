// A transform of any length on one thread, by the four-step decomposition.
//
// Read as a matrix of 2^k rows, a transform with offset t is one of each column j with offset
// t + j * root, followed by one of each row with offset t * 2^k. The offsets absorb the twiddles,
// and in bit-reversed order no transposition is needed. Every k gives the same words, so k is
// chosen for the cache; and as columns and rows are cut up again, down to the kernels, some level
// of the recursion fits each cache.

#pragma once

#include "platform/build.h"
#include "transforms/ntt/radix.h"

namespace vandrelith {

// Up to this length the matrix is as square as can be, whatever the size of the elements.
inline constexpr u32 ntt_small_log2_max = 8;

// The k of a long transform: as near to square as keeps a column and the scratch in the cache.
constexpr u32 ntt_column_log2(u32 log2_length, u64 n) {
  u32 k = 2;
  while (k < log2_length / 2 &&
         (((n + 1) << (k + 1)) + ntt_scratch_words(n, 0)) * sizeof(u32) < ntt_column_bytes) {
    ++k;
  }
  return k;
}

// The transform that radix.h defines. visit(element) is called for each element while it is in the
// cache anyway: forward just before its first use, inverse as soon as it is final. A forward
// transform whose upper half of elements is zero, as an operand's is where it fills no more than
// half the array, may say so with `upper_zero`: those elements are then neither visited nor read,
// and its first level only twiddles the lower half.
template <NttDirection direction, class Visit>
void ntt_transform(const NttArray& array, usize offset, u32* scratch, const Visit& visit,
                   bool upper_zero = false);

template <NttDirection direction>
void ntt_transform(const NttArray& array, usize offset, u32* scratch) {
  ntt_transform<direction>(array, offset, scratch, [](u32*) {});
}

// Runs two stages in the order given, or for the inverse in the opposite one.
template <NttDirection direction, class First, class Second>
void in_order(const First& first, const Second& second) {
  if (direction == NttDirection::forward) first();
  second();
  if (direction == NttDirection::inverse) first();
}

template <NttDirection direction, class Visit>
void ntt_transform(const NttArray& array, usize offset, u32* scratch, const Visit& visit,
                   bool upper_zero) {
  const u32 log2_length = array.log2_length;
  if (log2_length <= ntt_radix_log2_max) {
    return in_order<direction>(
        [&] {
          const usize written = upper_zero ? array.length() / 2 : array.length();
          for (usize j = 0; j < written; ++j) visit(array[j]);
        },
        [&] { ntt_radix(direction, array, offset, scratch, upper_zero); });
  }
  const u32 k =
      log2_length <= ntt_small_log2_max ? log2_length / 2 : ntt_column_log2(log2_length, array.n);
  in_order<direction>(
      [&] {
        for (usize j = 0; j < array.length() >> k; ++j) {
          // A column's upper half lies in the array's.
          ntt_transform<direction>(array.column(k, j), offset + j * array.root(), scratch, visit,
                                   upper_zero);
        }
      },
      [&] {
        for (usize i = 0; i < usize{1} << k; ++i) {
          ntt_transform<direction>(array.row(k, i), offset << k, scratch);
        }
      });
}

}  // namespace vandrelith
