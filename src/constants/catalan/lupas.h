// The Lupas series for Catalan's constant,
//
//   G = (19 + S) / 18,
//   S = sum over k >= 1 of (-1)^k (40k^2 + 56k + 19) p(1)...p(k) / (q(1)...q(k)),
//
// with p(j) = 32 j^3 (2j - 1) and q(j) = ((4j + 1)(4j + 3))^2. The ratio p/q tends to 1/4, so each
// term gains two bits.

#pragma once

#include <numbers>

#include "constants/series/series.h"

namespace vandrelith {

struct Lupas {
  static constexpr u32 first_term = 19;
  static constexpr u32 divisor = 18;

  static constexpr bool alternating = true;
  static constexpr double words_per_term = 0.0625;
  static constexpr u64 serial_terms = 4;

  // p(k) as (4k)^2 k (4k - 2), and a(k) as (5k + 2)(8k + 8) + 3.
  static Pqt<LeafInt> leaf(u64 k) {
    const LeafInt P = LeafInt(4 * k) * (4 * k) * k * (4 * k - 2);
    const LeafInt root = LeafInt(4 * k + 1) * (4 * k + 3);
    return {P * (LeafInt(5 * k + 2) * (8 * k + 8) + 3), root * root, P};
  }

  // q(1)...q(k) is about 256^k ((k + 1)!)^4, and p(1)...p(k) about 2^k ((k + 1)!)^4.
  static double q_size(double k) {
    return (4 * stirling(k) + 8 * std::numbers::ln2 * k) * words_per_nat;
  }
  static double p_size(double k) {
    return (4 * stirling(k) + std::numbers::ln2 * k) * words_per_nat;
  }
};

}  // namespace vandrelith
