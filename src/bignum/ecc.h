// Products of BigInts with detect-and-retry, which the messages call ECC.
//
// A product that fails the NTT's check is counted and computed again. If the same computation then
// succeeds, the hardware is to blame. If not, it is tried a third time on doubled operands, which
// changes every value in the transform; after that the program stops.

#pragma once

#include "bignum/bigint.h"
#include "bignum/error_count.h"

namespace vandrelith {

// out = x * y, and out = x^2, without the `skip` lowest words. Large operands that are on disk only
// are multiplied from there and give a result on disk only; others are brought into RAM.
void bigint_mul_ecc(AllocationHeap* heap, BigInt* x, BigInt* y, BigInt* out, u64 skip, u32 levels);
// out = x * y modulo B^m - 1, for m = ntt_cyclic_words(words) (ntt_mul.h), in all m words, of which
// all ones also stands for zero. Neither operand is zero. They are brought into RAM.
void bigint_mul_cyclic_ecc(AllocationHeap* heap, BigInt* x, BigInt* y, u64 words, BigInt* out,
                           u32 levels);
void bigint_square_ecc(AllocationHeap* heap, BigInt* x, BigInt* out, u64 skip, u32 levels);

}  // namespace vandrelith
