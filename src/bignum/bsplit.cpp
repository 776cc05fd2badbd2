// The merge in RAM, where the last merges compact before their largest products, and with every
// number but the operands of the current product on disk.

#include "bignum/bsplit.h"

namespace vandrelith {

Pqt<BigFloat> bsplit_combine(AllocationHeap* heap, Pqt<BigFloat>* left, Pqt<BigFloat>* right, u64 p,
                             u64 p_right, u32 levels) {
  auto& [Tl, Ql, Pl] = *left;
  auto& [Tr, Qr, Pr] = *right;
  Pqt<BigFloat> whole;
  auto& [T, Q, P] = whole;

  // The merges without P are the last and largest, and the ones that the heap is measured for.
  const bool last = bigfloat_is_zero(Pr);

  bigfloat_mul(heap, &Ql, &Qr, &Q, p, levels);
  bigfloat_release(&Ql);
  bigfloat_mul_inplace(heap, &Tl, &Qr, p, levels);
  bigfloat_release(&Qr);
  bigfloat_mul(heap, &Pl, &Pr, &P, p, levels);
  bigfloat_release(&Pr);

  if (last) bigfloat_compact(&Tr, &Pl);
  bigfloat_mul_inplace(heap, &Tr, &Pl, p_right, levels);
  bigfloat_release(&Pl);

  if (last) bigfloat_compact(&Tl, &Tr);
  bigfloat_add(heap, &Tl, &Tr, &T, p);
  bigfloat_release(&Tl, &Tr);

  if (!last) {
    for (BigFloat& x : whole) bigfloat_normalize(heap, &x);
  }
  return whole;
}

Pqt<BigFloat> bsplit_combine_swap(AllocationHeap* heap, Pqt<BigFloat>* left, Pqt<BigFloat>* right,
                                  u64 p, u64 p_right, u32 levels) {
  auto& [Tl, Ql, Pl] = *left;
  auto& [Tr, Qr, Pr] = *right;
  Pqt<BigFloat> whole;
  auto& [T, Q, P] = whole;

  bigfloat_swap_out(&Tl, &Ql, &Pl, &Tr, &Qr, &Pr);
  bigfloat_mul_inplace(heap, &Tr, &Pl, p_right, levels);
  if (bigfloat_is_zero(Pr)) bigfloat_replace(&Pl, {});
  bigfloat_swap_out(&Pl, &Tr);

  bigfloat_mul_inplace(heap, &Tl, &Qr, p, levels);
  bigfloat_swap_out(&Qr);

  bigfloat_add(heap, &Tl, &Tr, &T, p);
  bigfloat_release(&Tl, &Tr);
  bigfloat_swap_out(&T);

  bigfloat_mul(heap, &Ql, &Qr, &Q, p, levels);
  bigfloat_release(&Ql, &Qr);
  bigfloat_swap_out(&Q);

  bigfloat_mul(heap, &Pl, &Pr, &P, p, levels);
  bigfloat_release(&Pl, &Pr);
  return whole;
}

}  // namespace vandrelith
