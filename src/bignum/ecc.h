// Products of BigInts with detect-and-retry, which the messages call ECC.

#pragma once

#include <atomic>

#include "bignum/bigint.h"

namespace vandrelith {

// The products that have failed their check since the program started. At ecc_disabled the first
// failure is fatal instead.
extern std::atomic<i64> ecc_error_count;
inline constexpr i64 ecc_disabled = -1;

// out = x * y, and out = x^2, without the `skip` lowest words. Large operands that are on disk only
// are multiplied from there and give a result on disk only; others are brought into RAM.
void bigint_mul_ecc(AllocationHeap* heap, BigInt* x, BigInt* y, BigInt* out, u64 skip, u32 levels);
void bigint_square_ecc(AllocationHeap* heap, BigInt* x, BigInt* out, u64 skip, u32 levels);

}  // namespace vandrelith
