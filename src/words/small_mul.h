// The products below the FFT's range, with their scratch from a heap (null for malloc). Lengths are
// at least 1 and out overlaps no operand.

#pragma once

#include "runtime/heap.h"

namespace vandrelith {

void small_square(AllocationHeap* heap, const u32* p, usize n, u32* out);
void small_mul_n(AllocationHeap* heap, const u32* p, const u32* q, usize n, u32* out);
void small_mul(AllocationHeap* heap, const u32* p, usize a, const u32* q, usize b, u32* out);

// The same from word `skip` up, which is below the product's length; see truncation.h.
void small_square_high(AllocationHeap* heap, const u32* p, usize n, u32* out, usize skip);
void small_mul_n_high(AllocationHeap* heap, const u32* p, const u32* q, usize n, u32* out,
                      usize skip);
void small_mul_high(AllocationHeap* heap, const u32* p, usize a, const u32* q, usize b, u32* out,
                    usize skip);

// The bytes that the estimates allow for a product of two n-word operands.
u64 small_mul_memory(u64 n);

}  // namespace vandrelith
