// Series A and B over all N terms, for n = 2^k: the falling half chunk by chunk, then the rising
// half, then the two joined.

#pragma once

#include "bignum/bigfloat.h"

namespace vandrelith {

struct EulerSums {
  BigFloat Z;  // N!
  BigFloat B;  // (N!)^2 times the sum of (n^j / j!)^2 over j = 1 .. N
  BigFloat A;  // (N!)^3 times the sum of (n^j / j!)^2 (1 + 1/2 + ... + 1/j)
};

// To p words, with t thread levels. With swapping the sums may be left on disk.
EulerSums euler_series_ab(AllocationHeap* heap, u64 p, u32 k, u32 t, ComputationMode mode,
                          bool print);

}  // namespace vandrelith
