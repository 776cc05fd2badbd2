// The two series for 1/Pi. Beside what the engine asks for, each has the constants of
//
//   Pi = multiplier Q / ((first_term Q + T) sqrt(radicand)).

#pragma once

#include <numbers>

#include "constants/series/series.h"

namespace vandrelith {

// 426880 sqrt(10005) / Pi = sum (-1)^k (6k)! (13591409 + 545140134k) / ((3k)! k!^3 640320^3k).
struct Chudnovsky {
  static constexpr const char* name = "Chudnovsky Formula";
  static constexpr u32 multiplier = 426880u * 10005;
  static constexpr u32 first_term = 13591409;
  static constexpr u32 radicand = 10005;

  static constexpr bool alternating = true;
  static constexpr double words_per_term = 1.472200410569245;  // log2(640320^3 / 1728) / 32
  static constexpr double terms_per_word = 0.6792553465009138;
  static constexpr u64 serial_terms = 4;

  static constexpr u64 q_factor = u64{640320} * 640320 * 640320 / 24;
  static constexpr double ln_q_factor = 36.93111616078457;

  static Pqt<LeafInt> leaf(u64 k) {
    const LeafInt P = LeafInt(2 * k - 1) * (6 * k - 1) * (6 * k - 5);
    return {P * (LeafInt(k) * 545140134 + first_term), LeafInt(k) * k * k * q_factor, P};
  }

  static double q_size(double k) { return (3 * stirling(k) + ln_q_factor * k) * words_per_nat; }
  static double p_size(double k) {
    return (stirling(2 * k) / 2 + stirling(6 * k) / 3) * words_per_nat;
  }
};

// 9801 / (sqrt(8) Pi) = sum (4k)! (1103 + 26390k) / (k!^4 396^4k).
struct Ramanujan {
  static constexpr const char* name = "Ramanujan's Formula";
  static constexpr u32 multiplier = 9801;
  static constexpr u32 first_term = 1103;
  static constexpr u32 radicand = 8;

  static constexpr bool alternating = false;
  static constexpr double words_per_term = 0.8286695775099512;  // log2(396^4 / 256) / 32
  static constexpr double terms_per_word = 1.206753604983153;
  static constexpr u64 serial_terms = 8;

  static constexpr u64 q_factor = u64{396} * 396 * 396 * 396 / 8;
  static constexpr double ln_q_factor = 21.846215303338088;

  static Pqt<LeafInt> leaf(u64 k) {
    const LeafInt P = LeafInt(2 * k - 1) * (4 * k - 1) * (4 * k - 3);
    return {P * (26390 * k + first_term), LeafInt(k) * k * k * q_factor, P};
  }

  static double q_size(double k) { return (3 * stirling(k) + ln_q_factor * k) * words_per_nat; }
  static double p_size(double k) {
    return (0.75 * stirling(4 * k) - std::numbers::ln2 * k) * words_per_nat;
  }
};

}  // namespace vandrelith
