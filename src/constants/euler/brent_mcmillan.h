// The steps that the plain, the refined and the Compute-and-Verify computations share.

#pragma once

#include <string_view>

#include "bignum/bigfloat.h"

namespace vandrelith {

struct EulerJob {
  AllocationHeap* heap;
  u64 words;
  u64 p;  // words + 2
  u32 t;  // thread levels
  ComputationMode mode;
  bool print;

  bool swapping() const { return mode != ComputationMode::ram_only; }
};

EulerJob euler_job(AllocationHeap* heap, u64 words, u32 t, ComputationMode mode, bool print);

// The part of V = B + Z^2 that the refinement needs again.
struct EulerQuotient {
  BigFloat z2;  // Z^2
  BigFloat v;   // B + Z^2
};

// out = A / (Z V), from Series A and B with n = 2^k, and the time since `start`.
EulerQuotient euler_quotient(const EulerJob& job, u32 k, BigFloat* out, i64 start);

// Subtracts K (Z^2 / V)^2 from out, where it reaches out's precision, and consumes the quotient's
// numbers.
void euler_refine(const EulerJob& job, u32 k, EulerQuotient* quotient, BigFloat* out);

// Log(2), with its own header once the computation has taken longer than half a minute.
BigFloat euler_log2(const EulerJob& job, i64 start, std::string_view after_time);

// x = -k x. Only the words that reach the result are multiplied.
void euler_scale_log2(const EulerJob& job, BigFloat* x, u32 k);

void euler_print(const EulerJob& job, std::string_view text);

// Clears the status line and prints the label and the time since `start`.
void euler_print_time(const EulerJob& job, std::string_view label, i64 start);

}  // namespace vandrelith
