// One merge of two exact ranges, each input released as soon as its last product is formed.

#include "constants/series/merge.h"

#include "bignum/series_memory.h"
#include "bignum/shifted_int.h"

namespace vandrelith {

// Each input goes right after its last use, which keeps the peak near the inputs plus one product.
Pqt<ShiftedInt> series_merge(AllocationHeap* heap, Pqt<ShiftedInt>* left, Pqt<ShiftedInt>* right,
                             bool subtract, const Split& split) {
  auto& [Tl, Ql, Pl] = *left;
  auto& [Tr, Qr, Pr] = *right;
  Pqt<ShiftedInt> whole;
  auto& [T, Q, P] = whole;

  // Below the NTT the scratch of a product is large for its operands and must be found in one
  // piece.
  const bool compact =
      split.stage == Stage::ram_top && std::min(Pl.length, Pr.length) <= fft_merge_words;

  // Pl and Qr are each a factor of two products, which share its transform where they can. Where
  // they cannot, each product goes on its own, and the inputs go as soon as they can.
  const u32* const old_Tr = Tr.block;
  if (shiftedint_mul_pair(heap, Pl, Pr, &P, Pl.shift + Pr.shift, Tr, &Tr, Tr.shift + Pl.shift,
                          split.levels)) {
    heap_aligned_free(old_Tr);
    shiftedint_release(&Pr);
  } else {
    shiftedint_mul(heap, Pl, Pr, &P, split.levels);
    shiftedint_release(&Pr);
    shiftedint_mul_inplace(heap, &Tr, Pl, split.levels);
  }
  shiftedint_release(&Pl);
  if (compact) shiftedint_compact(&Qr, &P, &Tr);

  if (!shiftedint_mul_pair(heap, Qr, Ql, &Q, Ql.shift + Qr.shift, Tl, &T, Tr.shift, split.levels)) {
    shiftedint_mul(heap, Ql, Qr, &Q, split.levels);
    shiftedint_release(&Ql);
    shiftedint_mul_limited(heap, Tl, Qr, &T, Tr.shift, split.levels);
  }
  shiftedint_release(&Ql);
  shiftedint_release(&Tl);
  shiftedint_release(&Qr);

  if (subtract) {
    shiftedint_sub_at(&T, Tr);
  } else {
    shiftedint_add_at(&T, Tr);
  }
  shiftedint_release(&Tr);

  for (ShiftedInt& x : whole) shiftedint_normalize(&x);
  return whole;
}

}  // namespace vandrelith
