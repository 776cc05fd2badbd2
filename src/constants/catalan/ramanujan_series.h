// The series of Catalan's constant by Ramanujan's formula,
//
//   G = (Pi/8) ln(2 + sqrt 3) + (3/8) S,   S = sum over n >= 0 of (n!)^2 / ((2n)! (2n + 1)^2).
//
// The squares (2n + 1)^2 do not cancel from one term to the next, so a range carries a fourth
// product D beside T, Q and P. A step k >= 1 takes the terms n = 2k and 2k + 1 together:
//
//   S = 19/18 + S'/2,   S' = sum over k >= 1 of l(k) P(1)...P(k) / (Q(1)...Q(k) D(k)),
//
// with P(k) = k (2k - 1), Q(k) = 2 (4k - 3)(4k - 1), D(k) = ((4k + 1)(4k + 3))^2 and
// l(k) = 40k^2 + 54k + 19. The sum of a range is T / (Q D), and two ranges make one by
//
//   T = Tl Qr Dr + Pl Dl Tr,   Q = Ql Qr,   D = Dl Dr,   P = Pl Pr.
//
// The ratio P/Q tends to 1/16, so each step gains four bits. The shared engine sums it through the
// overloads below; the rest of it, threads, tops, plans and swapping, is the same as for three
// products.

#pragma once

#include <numbers>

#include "constants/series/series.h"

namespace vandrelith {

// T, Q, D, P: P last, as the engine drops it at the end of the series.
template <class Number>
using Tqdp = std::array<Number, 4>;

struct CatalanRamanujan {
  static constexpr bool alternating = false;
  static constexpr double words_per_term = 0.125;
  static constexpr u64 serial_terms = 4;

  // Q(k) as (8k - 6)(4k - 1), and l(k) as (5k + 3)(8k + 6) + 1.
  static Tqdp<LeafInt> leaf(u64 k) {
    const LeafInt P = LeafInt(k) * (2 * k - 1);
    const LeafInt root = LeafInt(4 * k + 1) * (4 * k + 3);
    return {P * (LeafInt(5 * k + 3) * (8 * k + 6) + 1), LeafInt(8 * k - 6) * (4 * k - 1),
            root * root, P};
  }

  // Up to step k, by Stirling: P, Q and D are about 2^k, 32^k and 256^k times ((k + 1)!)^2,
  // ((k + 1)!)^2 and ((k + 1)!)^4. The chunks are measured by Q and D together.
  static double p_size(double k) {
    return (2 * stirling(k) + std::numbers::ln2 * k) * words_per_nat;
  }
  static double d_size(double k) {
    return (4 * stirling(k) + 8 * std::numbers::ln2 * k) * words_per_nat;
  }
  static double q_size(double k) {
    return (2 * stirling(k) + 5 * std::numbers::ln2 * k) * words_per_nat + d_size(k);
  }
};

template <>
inline constexpr u64 terms_per_leaf<CatalanRamanujan> = 2;

// The running sum and its merge hold T, Q and D beside a chunk.
template <>
inline constexpr u64 merge_bytes_per_word<CatalanRamanujan> = 44;

// Cuts (a, b] so that the two Ds are equally long.
inline u64 series_split_point(const CatalanRamanujan& series, u64 a, u64 b) {
  return balanced_split_point(a, b, [&](u64 k) { return series.d_size(double(k)); });
}

// The merges. The terms are all positive, so nothing is ever subtracted.
inline Tqdp<LeafInt> series_merge(const Tqdp<LeafInt>& left, const Tqdp<LeafInt>& right, bool) {
  const auto& [Tl, Ql, Dl, Pl] = left;
  const auto& [Tr, Qr, Dr, Pr] = right;
  return {Qr * Dr * Tl + Dl * Pl * Tr, Ql * Qr, Dl * Dr, Pl * Pr};
}

Tqdp<ShiftedInt> series_merge(AllocationHeap* heap, Tqdp<ShiftedInt>* left, Tqdp<ShiftedInt>* right,
                              bool subtract, const Split& split);

Tqdp<BigFloat> bsplit_combine(AllocationHeap* heap, Tqdp<BigFloat>* left, Tqdp<BigFloat>* right,
                              u64 p, u64 p_right, u32 levels);

Tqdp<BigFloat> bsplit_combine_swap(AllocationHeap* heap, Tqdp<BigFloat>* left,
                                   Tqdp<BigFloat>* right, u64 p, u64 p_right, u32 levels);

// What the estimator takes for the series and the division after it.
u64 catalan_ramanujan_swap_bytes(u64 p);
u64 catalan_ramanujan_ram_bytes(u64 p, u32 k);

}  // namespace vandrelith
