// The product of two word arrays, by whichever method suits their sizes.

#pragma once

#include "runtime/heap.h"

namespace vandrelith {

// The threading mode k of the run: 2^k threads. Set before any worker starts.
extern u32 thread_levels;

// out[0, na + nb) = a * b, computed again if the product fails its check. Returns the length
// without leading zero words.
u64 mul_words_retry(AllocationHeap* heap, const u32* a, u64 na, const u32* b, u64 nb, u32* out,
                    u32 levels);

// The heap bytes that one product of two n-word operands needs, operands and result not counted.
u64 mul_memory(u64 n, u32 levels);

}  // namespace vandrelith
