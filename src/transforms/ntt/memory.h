// The heap bytes that the NTT products need at a given number of thread levels, the heap's own
// bookkeeping included.
//
// A longer product can need less than a shorter one, because it may have shorter elements and so
// less scratch per thread. What sizes a heap must therefore use the _max forms, which cover every
// size up to the one given.

#pragma once

#include "platform/types.h"
#include "transforms/ntt/parameters.h"

namespace vandrelith {

// One transform product in RAM that is `words` long. The maximum covers squares too.
u64 ntt_mul_memory(u64 words, u32 levels);
u64 ntt_mul_memory_max(u64 words, u32 levels);

// Two products by one factor in one transform of these parameters (ntt_mul_pair_core): three
// arrays and the scratch, operands and results not counted.
u64 ntt_mul_pair_memory(NttParams params, u32 levels);

// The products of a-word and b-word operands on disk, from word `skip` up.
u64 ntt_square_swap_memory(u64 a, u64 skip, u32 levels);
u64 ntt_mul_swap_memory(u64 a, u64 b, u64 skip, u32 levels);
u64 ntt_square_swap_small_memory(u64 a, u64 skip, u32 levels);
u64 ntt_mul_swap_small_memory(u64 a, u64 b, u64 skip, u32 levels);

// Either small form for operands of up to n words.
u64 ntt_swap_memory_max(u64 n, u32 levels);

// A small square whose result is at most this much longer than its operand is written over it.
inline constexpr u64 ntt_square_spare_words = 16;

}  // namespace vandrelith
