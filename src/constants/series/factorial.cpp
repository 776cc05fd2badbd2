// Stirling's estimate of factorial sizes, and the two searches over it that count e's terms and
// balance its splits.

#include "constants/series/factorial.h"

#include <cmath>

#include "constants/series/planning.h"

namespace vandrelith {
namespace {

constexpr double stirling_words = 0.06397173703689503;  // (1 + ln(2 pi)) / 2 nats, in words

// The least x in (lo, hi] whose factorial_size reaches `words`, or hi.
u64 first_of_size(u64 lo, u64 hi, double words) {
  while (hi - lo > 1) {
    const u64 middle = (lo + hi) / 2;
    (factorial_size(middle) >= words ? hi : lo) = middle;
  }
  return hi;
}

}  // namespace

double factorial_size(u64 x) {
  return (std::log(double(x) + 1) - 1) * (double(x) + 1.5) * words_per_nat + stirling_words;
}

u64 factorial_split_point(u64 lo, u64 hi) {
  return first_of_size(lo, hi, (factorial_size(lo) + factorial_size(hi)) / 2);
}

u64 exp_term_count(u64 p) {
  u64 bound = 1;
  while (factorial_size(bound) < double(p)) bound *= 2;
  return first_of_size(0, bound, double(p));
}

}  // namespace vandrelith
