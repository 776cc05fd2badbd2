// From the products of a series to its value. The sums leave out the term k = 0, an integer c, so
// that the whole series is (c Q + T) / Q.

#pragma once

#include "bignum/bigfloat.h"

namespace vandrelith {

// T = c Q + T and Q = m Q, to p words.
void series_fraction(AllocationHeap* heap, BigFloat* T, BigFloat* Q, u32 c, u32 m, u64 p,
                     ComputationMode mode);

// x = x / y to p words, consuming y. With print, the status line follows the reciprocal and then
// announces a product of `shown_words`.
void series_divide(AllocationHeap* heap, BigFloat* x, BigFloat* y, u64 p, u32 levels,
                   ComputationMode mode, bool print, u64 shown_words);

}  // namespace vandrelith
