// The merges of the four products, exact and truncated. Seven products where three products take
// four: the factors Qr Dr and Pl Dl are formed first, and each input goes right after its last use.

#include <cassert>

#include "bignum/series_memory.h"
#include "constants/catalan/ramanujan_series.h"

namespace vandrelith {

Tqdp<ShiftedInt> series_merge(AllocationHeap* heap, Tqdp<ShiftedInt>* left, Tqdp<ShiftedInt>* right,
                              [[maybe_unused]] bool subtract, const Split& split) {
  assert(!subtract);
  auto& [Tl, Ql, Dl, Pl] = *left;
  auto& [Tr, Qr, Dr, Pr] = *right;
  Tqdp<ShiftedInt> whole;
  auto& [T, Q, D, P] = whole;
  const u32 levels = split.levels;

  // Below the NTT the scratch of a product is large for its operands and must be found in one
  // piece.
  const bool compact =
      split.stage == Stage::ram_top && std::min(Pl.length, Pr.length) <= fft_merge_words;

  shiftedint_mul(heap, Pl, Pr, &P, levels);
  shiftedint_release(&Pr);
  shiftedint_mul(heap, Ql, Qr, &Q, levels);
  shiftedint_release(&Ql);
  shiftedint_mul_inplace(heap, &Qr, Dr, levels);
  shiftedint_mul_inplace(heap, &Pl, Dl, levels);
  shiftedint_mul(heap, Dl, Dr, &D, levels);
  shiftedint_release(&Dl);
  shiftedint_release(&Dr);
  if (compact) shiftedint_compact(&Tl, &Tr, &P, &Q, &Qr, &Pl, &D);

  shiftedint_mul_inplace(heap, &Tr, Pl, levels);
  shiftedint_release(&Pl);
  shiftedint_mul_limited(heap, Tl, Qr, &T, Tr.shift, levels);
  shiftedint_release(&Tl);
  shiftedint_release(&Qr);
  shiftedint_add_at(&T, Tr);
  shiftedint_release(&Tr);

  // D is odd.
  for (ShiftedInt* x : {&T, &Q, &P}) shiftedint_normalize(x);
  return whole;
}

Tqdp<BigFloat> bsplit_combine(AllocationHeap* heap, Tqdp<BigFloat>* left, Tqdp<BigFloat>* right,
                              u64 p, u64 p_right, u32 levels) {
  auto& [Tl, Ql, Dl, Pl] = *left;
  auto& [Tr, Qr, Dr, Pr] = *right;
  Tqdp<BigFloat> whole;
  auto& [T, Q, D, P] = whole;

  // The merges without P are the last and largest, and the ones that the heap is measured for.
  const bool last = bigfloat_is_zero(Pr);

  if (!last) bigfloat_mul(heap, &Pl, &Pr, &P, p, levels);
  bigfloat_release(&Pr);
  bigfloat_mul(heap, &Ql, &Qr, &Q, p, levels);
  bigfloat_release(&Ql);
  bigfloat_mul_inplace(heap, &Qr, &Dr, p, levels);
  if (last) bigfloat_compact(&Tl, &Dl, &Pl, &Tr, &Dr, &Q, &Qr);

  // Pl Dl only scales the right range's T, which needs no more than p_right.
  bigfloat_mul_inplace(heap, &Pl, &Dl, p_right, levels);
  bigfloat_mul(heap, &Dl, &Dr, &D, p, levels);
  bigfloat_release(&Dl, &Dr);
  if (last) bigfloat_compact(&Tl, &Tr, &Q, &Qr, &Pl, &D);

  bigfloat_mul_inplace(heap, &Tr, &Pl, p_right, levels);
  bigfloat_release(&Pl);
  bigfloat_mul_inplace(heap, &Tl, &Qr, p, levels);
  bigfloat_release(&Qr);
  if (last) bigfloat_compact(&Tl, &Tr);
  bigfloat_add(heap, &Tl, &Tr, &T, p);
  bigfloat_release(&Tl, &Tr);

  bigfloat_normalize(heap, &Q);
  if (!last) bigfloat_normalize(heap, &P);
  return whole;
}

Tqdp<BigFloat> bsplit_combine_swap(AllocationHeap* heap, Tqdp<BigFloat>* left,
                                   Tqdp<BigFloat>* right, u64 p, u64 p_right, u32 levels) {
  auto& [Tl, Ql, Dl, Pl] = *left;
  auto& [Tr, Qr, Dr, Pr] = *right;
  Tqdp<BigFloat> whole;
  auto& [T, Q, D, P] = whole;

  bigfloat_swap_out(&Tl, &Ql, &Dl, &Pl, &Tr, &Qr, &Dr, &Pr);
  if (!bigfloat_is_zero(Pr)) bigfloat_mul(heap, &Pl, &Pr, &P, p, levels);
  bigfloat_release(&Pr);
  bigfloat_swap_out(&P, &Pl);

  bigfloat_mul(heap, &Ql, &Qr, &Q, p, levels);
  bigfloat_release(&Ql);
  bigfloat_swap_out(&Q, &Qr);
  bigfloat_mul_inplace(heap, &Qr, &Dr, p, levels);
  bigfloat_swap_out(&Qr, &Dr);
  bigfloat_mul_inplace(heap, &Pl, &Dl, p_right, levels);
  bigfloat_swap_out(&Pl, &Dl);
  bigfloat_mul(heap, &Dl, &Dr, &D, p, levels);
  bigfloat_release(&Dl, &Dr);
  bigfloat_swap_out(&D);

  bigfloat_mul_inplace(heap, &Tr, &Pl, p_right, levels);
  bigfloat_release(&Pl);
  bigfloat_swap_out(&Tr);
  bigfloat_mul_inplace(heap, &Tl, &Qr, p, levels);
  bigfloat_release(&Qr);
  bigfloat_add(heap, &Tl, &Tr, &T, p);
  bigfloat_release(&Tl, &Tr);
  return whole;
}

}  // namespace vandrelith
