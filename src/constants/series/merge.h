// The merge of binary splitting on exact integers; bignum/bsplit.h has the truncated one.
//
//   T = Tl Qr +- Pl Tr,   Q = Ql Qr,   P = Pl Pr
//
// These integers have no sign. In an alternating series T counts the first term of its range as
// positive, so the merge subtracts when the left range has an odd number of terms. The terms fall,
// which makes Pl Tr less than Tl Qr.

#pragma once

#include "bignum/bsplit.h"
#include "constants/series/leaf_int.h"
#include "constants/series/splitting.h"

namespace vandrelith {

inline Pqt<LeafInt> series_merge(const Pqt<LeafInt>& left, const Pqt<LeafInt>& right,
                                 bool subtract) {
  const auto& [Tl, Ql, Pl] = left;
  const auto& [Tr, Qr, Pr] = right;
  return {subtract ? Qr * Tl - Tr * Pl : Qr * Tl + Tr * Pl, Ql * Qr, Pl * Pr};
}

// Consumes both ranges.
Pqt<ShiftedInt> series_merge(AllocationHeap* heap, Pqt<ShiftedInt>* left, Pqt<ShiftedInt>* right,
                             bool subtract, const Split& split);

}  // namespace vandrelith
