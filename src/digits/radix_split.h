// The conversion of an integer to base 10^9, by halving it with the powers of the radix table.
//
// Both forms consume n, which is below 10^(9 out.size()), and write all of `out`.

#pragma once

#include <span>

#include "digits/radix_table.h"

namespace vandrelith {

// n is in RAM. `out` is a guarded block; it is slid down over the room that n gives up, and its new
// address is returned.
u32* radix_convert_entry(AllocationHeap* heap, BigInt* n, std::span<u32> out, RadixTable* table,
                         u32 levels);

// The top levels divide on disk; the pieces below are converted in RAM one after the other.
void radix_convert_entry_swap(AllocationHeap* heap, BigInt* n, std::span<u32> out,
                              RadixTable* table, u32 levels);

}  // namespace vandrelith
