// The arithmetic-geometric mean: the common limit of a <- (a + b)/2, b <- sqrt(a b).

#pragma once

#include "bignum/bigfloat.h"

namespace vandrelith {

// Replaces the positive numbers a and b by a pair that both equal their mean to p words.
void agm(AllocationHeap* heap, BigFloat* a, BigFloat* b, u64 p, u32 levels, bool show_progress);

// The same with only the operands of the current product in RAM. Always shows its progress.
void agm_swap(AllocationHeap* heap, BigFloat* a, BigFloat* b, u64 p, u32 levels);

}  // namespace vandrelith
