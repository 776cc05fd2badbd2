// The data of the Hybrid Number-Theoretic Transform.
//
// An element is a residue modulo 2^N + 1, N = 32n, in n + 1 words. It is in normal form when its
// value lies in [0, 2^N], so that word n is 1 for 2^N = -1 and 0 otherwise. With n a multiple of 4,
// omega = 2^(N/4) (2^(N/2) - 1) is a square root of 2, of order 128n. Every twiddle factor is a
// power of omega and is named by its exponent, which thus counts half bits.

#pragma once

#include "platform/types.h"

namespace vandrelith {

// 2^log2_length elements of n + 1 words, `stride` words apart. The length divides 128n.
struct NttArray {
  u32* data;
  usize n;
  usize stride;
  u32 log2_length;

  usize length() const { return usize{1} << log2_length; }
  u32* operator[](usize j) const { return data + j * stride; }

  // The exponent of the root of unity whose order is the length.
  usize root() const { return (128 * n) >> log2_length; }

  // Read as a matrix of 2^k rows, the array has this row i and this column j.
  NttArray row(u32 k, usize i) const {
    return {(*this)[i << (log2_length - k)], n, stride, log2_length - k};
  }
  NttArray column(u32 k, usize j) const { return {(*this)[j], n, stride << (log2_length - k), k}; }
};

// The scratch of a transform that may be halved onto new threads `depth` times: two elements for
// each thread.
constexpr u64 ntt_scratch_words(u64 n, u32 depth) { return (2 * n + 2) << depth; }

// Stops the program if the array spans more words than an address can count.
void ntt_check_span(const NttArray& array);

}  // namespace vandrelith
