// Holds the exact engine of a series to its defining sum, modulo a prime. That reaches term indices
// which only runs of many billions of digits do.

#pragma once

#include <initializer_list>

#include "constants/series/series.h"
#include "support/harness.h"

namespace vandrelith {

// Arithmetic modulo the largest prime below 2^32.
struct Residue {
  static constexpr u64 prime = 4294967291;
  u64 value;

  Residue(u64 n) : value(n % prime) {}
  friend Residue operator+(Residue x, Residue y) { return x.value + y.value; }
  friend Residue operator-(Residue x, Residue y) { return x.value + prime - y.value; }
  friend Residue operator*(Residue x, Residue y) { return x.value * y.value; }
};

inline Residue residue_of(const ShiftedInt& x) {
  const Residue base = u64{1} << word_bits;
  Residue r = 0;
  for (u64 i = x.length; i-- != 0;) r = r * base + x.words[i];
  for (i64 i = 0; i < x.shift; ++i) r = r * base;
  return r;
}

// T(k), Q(k) and P(k).
using TermFormula = std::function<Pqt<Residue>(Residue k)>;

template <class Series>
void expect_exact_products(const Series& series, const TermFormula& formula, const TermRange& range,
                           u32 depth = 0, u32 thread_depth = 0) {
  Pqt<Residue> expected = {0, 1, 1};
  auto& [T, Q, P] = expected;
  for (u64 k = range.start + 1; k <= range.end; ++k) {
    const auto [t, q, p] = formula(k);
    const bool negative = Series::alternating && (k - range.start) % 2 == 0;
    expected = {negative ? T * q - P * t : T * q + P * t, Q * q, P * p};
  }

  TestHeap heap((1 << 18) + 2000 * range.terms());
  Pqt<ShiftedInt> products = sum_ram(heap, ExactEngine<Series>{series}, range, depth, thread_depth);
  for (usize i = 0; i < products.size(); ++i) {
    ShiftedInt& x = products[i];
    EXPECT_EQ(residue_of(x).value, expected[i].value)
        << "TQP"[i] << " of (" << range.start << ", " << range.end << "]";
    EXPECT_TRUE(x.words[0] != 0 && x.words[x.length - 1] != 0);
    shiftedint_release(&x);
  }
}

// Leaves of every length and the first merges above them: at the first terms, across each index
// at which a factor outgrows one or two words, and far beyond the last term of any run.
template <class Series>
void expect_leaves(const Series& series, const TermFormula& formula,
                   std::initializer_list<u64> bounds) {
  for (u64 terms = 1; terms <= 2 * Series::serial_terms + 1; ++terms) {
    for (const u64 start : {u64{0}, u64{1}, u64{1} << 44}) {
      expect_exact_products(series, formula, {start, start + terms});
    }
    for (const u64 bound : bounds) {
      for (const u64 start : {bound - terms, bound - terms / 2, bound}) {
        expect_exact_products(series, formula, {start, start + terms});
      }
    }
  }
}

}  // namespace vandrelith
