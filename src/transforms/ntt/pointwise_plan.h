// The product of two NTT elements modulo 2^(32n) + 1.
//
// Short elements are multiplied out and reduced. Longer ones go through a negacyclic FFT of L
// points of b bits with L * b = 32n exactly, which yields the residue with no padding at all. The
// price is that only some element sizes exist.

#pragma once

#include <span>

#include "transforms/fft/lengths.h"
#include "transforms/fft/twiddles.h"

namespace vandrelith {

// The FFT of each element size, by ascending capacity (32n).
extern const std::span<const FftShape> element_product_table;

// Whether elements of n words can be multiplied: n is below the FFT's range or has a row.
bool is_element_size(u64 n);

enum class PointwiseKind { multiply_and_reduce, negacyclic_fft };

struct PointwisePlan {
  PointwiseKind kind;
  u64 n;
  u64 scratch;  // words, for each thread
  FftShape shape;
  const TwiddleTables* tables;
};

// n is an element size. The scratch of the FFT kind is a multiple of 16 bytes.
PointwisePlan pointwise_plan_square(const TwiddleTables* tables, u64 n);
PointwisePlan pointwise_plan_mul(const TwiddleTables* tables, u64 n);
u64 pointwise_square_scratch_words(u64 n);
u64 pointwise_mul_scratch_words(u64 n);

// x[0, n] = x^2 or x * y in normal form, for operands below 2^(32n), whose top word is not read.
// `scratch` has plan.scratch words and, for the FFT kind, starts on a 16-byte boundary.
void pointwise_square_element(u32* x, u32* scratch, const PointwisePlan& plan);
void pointwise_mul_element(u32* x, const u32* y, u32* scratch, const PointwisePlan& plan);

}  // namespace vandrelith
