// Products of word arrays in RAM by the Hybrid Number-Theoretic Transform, on up to 2^levels
// threads. Operands below its range are handed back to the FFT.
//
// Operands are only read and do not overlap out. The _high forms deliver the words from `skip` up,
// which is below the product's length. They are never above the true words and at most 4 units
// below them: 2 for the operand words left out (truncation.h), and 2 for the carry out of the
// words below the window, which the transform's sink misses (ntt/transform.h). All return false if
// the product failed its check: out is then rubbish.

#pragma once

#include "runtime/heap.h"
#include "transforms/fft/twiddles.h"

namespace vandrelith {

// Operands further apart in length than this do not share one transform.
inline constexpr u64 max_length_ratio = 4;

[[nodiscard]] bool ntt_square(AllocationHeap* heap, const u32* x, usize a, u32* out,
                              const TwiddleTables* tables, u32 levels);
[[nodiscard]] bool ntt_mul(AllocationHeap* heap, const u32* x, usize a, const u32* y, usize b,
                           u32* out, const TwiddleTables* tables, u32 levels);

[[nodiscard]] bool ntt_square_high(AllocationHeap* heap, const u32* x, usize a, u32* out,
                                   usize skip, const TwiddleTables* tables, u32 levels);
[[nodiscard]] bool ntt_mul_n_high(AllocationHeap* heap, const u32* x, const u32* y, usize n,
                                  u32* out, usize skip, const TwiddleTables* tables, u32 levels);
[[nodiscard]] bool ntt_mul_high(AllocationHeap* heap, const u32* x, usize a, const u32* y, usize b,
                                u32* out, usize skip, const TwiddleTables* tables, u32 levels);

// The length m of the cyclic products below: the capacity of the transform that a product `words`
// long takes, so at least that.
u64 ntt_cyclic_words(u64 words);

// out[0, m) = x * y modulo B^m - 1, m = ntt_cyclic_words(words), where all ones also stands for
// zero. An operand longer than m is folded first, in scratch of m words.
[[nodiscard]] bool ntt_mul_cyclic(AllocationHeap* heap, const u32* x, usize a, const u32* y,
                                  usize b, u32* out, u64 words, const TwiddleTables* tables,
                                  u32 levels);

// The truncated product of unequal lengths in the FFT's range. It can be longer than any square
// that the tables were built for, and then falls to the NTT.
[[nodiscard]] bool fft_mul_high(AllocationHeap* heap, const u32* x, usize a, const u32* y, usize b,
                                u32* out, usize skip, const TwiddleTables* tables);

}  // namespace vandrelith
