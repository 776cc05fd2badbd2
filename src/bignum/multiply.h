// The product of two word arrays, by whichever method suits their sizes.

#pragma once

#include "runtime/heap.h"

namespace vandrelith {

// The threading mode k of the run: 2^k threads. Set before any worker starts.
extern u32 thread_levels;

// out = the words of the product from `skip` up, which is below its length, or up to 4 units less
// (ntt_mul.h).
// Operands have at least one word and do not overlap out; up to 2^levels threads are used. False if
// the product failed its check, which only the NTT makes: out is then rubbish.
[[nodiscard]] bool square_high(AllocationHeap* heap, const u32* a, usize n, u32* out, usize skip,
                               u32 levels);
[[nodiscard]] bool mul_n_high(AllocationHeap* heap, const u32* a, const u32* b, usize n, u32* out,
                              usize skip, u32 levels);
[[nodiscard]] bool mul_high(AllocationHeap* heap, const u32* a, usize na, const u32* b, usize nb,
                            u32* out, usize skip, u32 levels);

// out[0, na + nb) = a * b, computed again if the product fails its check. Returns the length
// without leading zero words.
u64 mul_words_retry(AllocationHeap* heap, const u32* a, u64 na, const u32* b, u64 nb, u32* out,
                    u32 levels);

// Two products by one factor, a1 * b and a2 * b, that would each go to the FFT, or each to the NTT
// in one transform, in transforms of one length or of two near enough for five of the longer to
// cost less than three of each, share the factor's transform in transforms of the longer length.
// This gives the free heap bytes that they need for that beyond their operands and results, or 0
// where they would not share.
u64 mul_pair_room_needed(u64 n1, u64 n2, u64 nb, u32 levels);

// out1[0, n1 + nb) = a1 * b and out2[0, n2 + nb) = a2 * b, where mul_pair_room_needed allows it and
// the heap has that room. Gives the lengths without leading zero words, as mul_words_retry does,
// and like it computes a product that fails its check again, on its own.
void mul_words_pair(AllocationHeap* heap, const u32* b, u64 nb, const u32* a1, u64 n1, u32* out1,
                    u64* length1, const u32* a2, u64 n2, u32* out2, u64* length2, u32 levels);

// The free heap bytes from which a product of na and nb words, or the square of na words if nb is
// 0, goes to the FFT where the NTT's range would give it to the NTT; 0 where it never does.
u64 fft_room_needed(u64 na, u64 nb, u32 levels);

// The heap bytes that one product of two n-word operands needs, operands and result not counted.
// It also covers every square and product, whole or truncated, of at most 2n operand words in all.
u64 mul_memory(u64 n, u32 levels);

}  // namespace vandrelith
