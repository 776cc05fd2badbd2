// The two alternating series of Amdeberhan and Zeilberger for Zeta(3). Beside what the engine asks
// for, each has the constants of
//
//   Zeta(3) = (first_term Q + T) / (divisor Q),
//
// first_term / divisor being the term k = 0, which the sums leave out. With P(k) / Q(k) the ratio
// of term k to term k - 1 (polynomial and sign aside), T(k) = a(k) P(k).

#pragma once

#include <concepts>

#include "constants/series/series.h"

namespace vandrelith {

// 64 Zeta(3) = sum (-1)^k (205k^2 + 250k + 77) k!^10 / (2k+1)!^5.
//
//   P(k) = k^5,   Q(k) = (4k + 2)^5 = 32 (2k + 1)^5.
struct ZetaFormula1 {
  static constexpr const char* name = "Amdeberhan-Zeiberger Formula 1";
  static constexpr u32 first_term = 77;
  static constexpr u32 divisor = 64;

  static constexpr bool alternating = true;
  static constexpr double words_per_term = 0.3125;  // log2(4^5) / 32
  static constexpr double terms_per_word = 3.2;
  static constexpr u64 serial_terms = 4;

  static Pqt<LeafInt> leaf(u64 k) {
    const LeafInt square = LeafInt(k) * k;
    const LeafInt P = square * square * k;
    const LeafInt f = 4 * k + 2;
    const LeafInt f_square = f * f;
    return {P * (LeafInt(205 * k + 250) * k + first_term), f_square * f_square * f, P};
  }

  // Q(0, k) and P(0, k) by Stirling: 2.5 ln (2k+1)! and 5 ln (k+1)!.
  static double q_size(double k) { return 2.5 * stirling(2 * k) * words_per_nat; }
  static double p_size(double k) { return 5 * stirling(k) * words_per_nat; }
};

// 24 Zeta(3) = sum (-1)^k a(k) (2k+1)!^3 (2k)!^3 k!^3 / ((3k+2)! (4k+3)!^3), with
// a(k) = 126392k^5 + 412708k^4 + 531578k^3 + 336367k^2 + 104000k + 12463.
//
//   P(k) = k^5 (2k - 1)^3,   Q(k) = (9k + 3)(3k + 2) ((8k + 2)(4k + 3))^3.
struct ZetaFormula2 {
  static constexpr const char* name = "Amdeberhan-Zeiberger Formula 2";
  static constexpr u32 first_term = 12463;
  static constexpr u32 divisor = 24 * 432;  // the term k = 0 of the sum is a(0) / (2! 3!^3)

  static constexpr bool alternating = true;
  static constexpr double words_per_term = 0.5235902344426083;  // log2(110592) / 32
  static constexpr double terms_per_word = 1.909890472011108;
  static constexpr u64 serial_terms = 4;

  static Pqt<LeafInt> leaf(u64 k) {
    const LeafInt square = LeafInt(k) * k;
    const LeafInt g = 2 * k - 1;
    const LeafInt P = square * square * k * (g * g * g);
    const LeafInt v = LeafInt(8 * k + 2) * (4 * k + 3);
    const LeafInt a =
        (((LeafInt(126392 * k + 412708) * k + 531578) * k + 336367) * k + 104000) * k + first_term;
    return {P * a, v * v * v * (LeafInt(9 * k + 3) * (3 * k + 2)), P};
  }

  static double q_size(double k) {
    constexpr double ln_110592 = 11.613603032723672;
    return (8 * stirling(k) + ln_110592 * k) * words_per_nat;
  }
  static double p_size(double k) {
    return (5 * stirling(k) + 1.5 * stirling(2 * k)) * words_per_nat;
  }
};

template <class Series>
concept ZetaSeries = std::same_as<Series, ZetaFormula1> || std::same_as<Series, ZetaFormula2>;

// A range too short for a thread is cut at its midpoint, since its leaves cost about the same.
template <ZetaSeries Series>
u64 series_split_point(const Series& series, u64 a, u64 b) {
  if (b - a < long_range_terms) return (a + b) / 2;
  return balanced_split_point(a, b, [&](u64 k) { return series.q_size(double(k)); });
}

}  // namespace vandrelith
