// The Taylor series of exp(1) and exp(-1), exactly, by binary splitting. The terms (a, b] give
//
//   Q = (a + 1)(a + 2)...b    and    P / Q = the sum over j in (a, b] of +-1 / ((a + 1)...j),
//
// where the first term of every range is positive. The numerators of the terms are all 1, so unlike
// the other series this one has no third product, and Q is no longer than the result: nothing is
// ever cut. Two ranges merge as Q = Ql Qr, P = Pl Qr +- Pr.

#pragma once

#include <array>

#include "bignum/shifted_int.h"

namespace vandrelith {

// Which sums are formed over the one Q.
struct ExpForm {
  static constexpr u32 max_sums = 2;

  u32 sums;
  std::array<bool, max_sums> alternating;

  // Whether, in sum i of a range that starts after a, the terms after m begin with a minus.
  constexpr bool subtracts(u32 i, u64 a, u64 m) const { return alternating[i] && (m - a) % 2 != 0; }
};

inline constexpr ExpForm exp1_form = {1, {false}};
inline constexpr ExpForm exp_minus1_form = {1, {true}};
inline constexpr ExpForm exp_dual_form = {2, {false, true}};

// A numerator that the form does not have stays {}.
template <class Number>
struct ExpProducts {
  std::array<Number, ExpForm::max_sums> p = {};
  Number q = {};
};
using ExpIntegers = ExpProducts<ShiftedInt>;

// Fewer terms than this are not worth a thread, a status line or a swap file.
inline constexpr u64 exp_min_shared_terms = 1000;

// The products of (a, b], for 0 < a < b, forking up to `depth` times.
ExpIntegers exp_split(AllocationHeap* heap, const ExpForm& form, u64 a, u64 b, u32 depth);

// Joins (a, m] and a range that starts after m, and consumes both. The products may fork `cap`
// times, but no more than the run's threads allow.
ExpIntegers exp_merge(AllocationHeap* heap, const ExpForm& form, u64 a, u64 m, ExpIntegers* left,
                      ExpIntegers* right, u32 cap);

}  // namespace vandrelith
