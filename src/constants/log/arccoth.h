// ArcCoth(x) = sum over k >= 0 of 1 / ((2k + 1) x^(2k + 1)), of which the logarithms are made.

#pragma once

#include "constants/series/series.h"

namespace vandrelith {

// x ArcCoth(x) = 1 + T/Q, for x from 2 to 65535.
//
// Term k has the factor 2k + 1 in its denominator alone, so Q(k) brings it in and P(k) takes it out
// again for the later terms: a(k) = 1 / (2k + 1), and T(k) = 1.
struct ArcCoth {
  static constexpr bool alternating = false;
  static constexpr u64 serial_terms = 8;

  u32 x_squared;
  double words_per_term;

  explicit ArcCoth(u32 x) : x_squared(x * x), words_per_term(std::log(x) * (2 * words_per_nat)) {}

  Pqt<LeafInt> leaf(u64 k) const { return {1, LeafInt(2 * k + 1) * x_squared, 2 * k + 1}; }

  double q_size(double k) const { return p_size(k) + k * words_per_term; }
  static double p_size(double k) { return stirling(2 * k) / 2 * words_per_nat; }
};

// ArcCoth(x) to p words, in threading mode k. With swapping it may be left on disk.
BigFloat arccoth(AllocationHeap* heap, u32 x, u64 p, u32 k, ComputationMode mode, bool print);

}  // namespace vandrelith
