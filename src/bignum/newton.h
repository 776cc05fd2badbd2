// Reciprocals and inverse square roots by Newton's method. Each obtains its result to half the
// precision by recursion and doubles the correct words with one step, so the whole costs about two
// last steps. Results are good to p words and have at most p + 7.
//
// The _swap forms keep the operands of their top levels on disk between products.

#pragma once

#include "bignum/bigfloat.h"

namespace vandrelith {

// y = 1/x, and x = 1/x, for x other than zero.
void bigfloat_reciprocal(AllocationHeap* heap, BigFloat* x, BigFloat* y, u64 p, u32 levels,
                         bool show_progress);
void bigfloat_reciprocal_inplace(AllocationHeap* heap, BigFloat* x, u64 p, u32 levels,
                                 bool show_progress);

// `depth` counts the levels above this one; those at depth 0 and 1 swap.
void bigfloat_reciprocal_swap(AllocationHeap* heap, BigFloat* x, BigFloat* y, u64 p, u32 depth,
                              u32 levels, bool show_progress);
void bigfloat_reciprocal_inplace_swap(AllocationHeap* heap, BigFloat* x, u64 p, u32 levels,
                                      bool show_progress);

// y = 1/sqrt(n), for n > 0. The swapping form always shows its progress.
void invsqrt_u32(AllocationHeap* heap, u32 n, BigFloat* y, u64 p, u32 levels, bool show_progress);
void invsqrt_u32_swap(AllocationHeap* heap, u32 n, BigFloat* y, u64 p, u32 levels);

// y = 1/sqrt(x), for x > 0.
void bigfloat_invsqrt(AllocationHeap* heap, BigFloat* x, BigFloat* y, u64 p, u32 levels,
                      bool show_progress);
void bigfloat_invsqrt_swap(AllocationHeap* heap, BigFloat* x, BigFloat* y, u64 p, u32 depth,
                           u32 levels, bool show_progress);

}  // namespace vandrelith
