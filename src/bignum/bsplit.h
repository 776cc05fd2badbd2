// The merge of binary splitting on truncated numbers.
//
// A range of terms is described by three products, T, Q and P: the sum of its terms is T/Q, and the
// terms after it are scaled by P/Q. Two adjacent ranges make one by
//
//   T = Tl Qr + Pl Tr,   Q = Ql Qr,   P = Pl Pr.

#pragma once

#include <array>

#include "bignum/bigfloat.h"

namespace vandrelith {

// T, Q, P.
template <class Number>
using Pqt = std::array<Number, 3>;

// Consumes both ranges. p is the precision still needed where the left one starts, and p_right the
// lower one where the right one starts, which is all that Pl Tr needs. A range that ends its series
// needs no P and has zero in its place; if the right one does, so does the result.
Pqt<BigFloat> bsplit_combine(AllocationHeap* heap, Pqt<BigFloat>* left, Pqt<BigFloat>* right, u64 p,
                             u64 p_right, u32 levels);

// The same with nothing in RAM but the operands of the step in hand. T and Q end up on disk.
Pqt<BigFloat> bsplit_combine_swap(AllocationHeap* heap, Pqt<BigFloat>* left, Pqt<BigFloat>* right,
                                  u64 p, u64 p_right, u32 levels);

}  // namespace vandrelith
