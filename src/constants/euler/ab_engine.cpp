// The merge forms its nine products one at a time and releases each number once it is used up; with
// swap, the numbers of every step go back to disk after it. Rising merges keep H and P to the whole
// sum's precision, falling ones keep P and the left terms to the precision at the range's start.

#include "constants/euler/ab_engine.h"

#include "constants/euler/ab_model.h"
#include "constants/series/factorial.h"

namespace vandrelith {

EulerProducts euler_merge(AllocationHeap* heap, EulerProducts* left, EulerProducts* right,
                          const EulerMergePrecisions& precisions, bool normalize_p, u32 levels,
                          bool swap) {
  auto& [Hl, Pl, Bl, Al] = *left;
  auto& [Hr, Pr, Br, Ar] = *right;
  EulerProducts whole;
  auto& [H, P, B, A] = whole;
  const bool harmonic = !bigfloat_is_zero(Hr);
  const auto aside = [swap](auto*... x) {
    if (swap) bigfloat_swap_out(x...);
  };
  aside(&Hl, &Pl, &Bl, &Al, &Hr, &Pr, &Br, &Ar);

  bigfloat_mul_inplace(heap, &Hl, &Pr, precisions.harmonic, levels);
  aside(&Hl, &Pr);
  if (harmonic) {
    bigfloat_mul_inplace(heap, &Hr, &Pl, precisions.harmonic, levels);
    aside(&Pl);
    bigfloat_add(heap, &Hl, &Hr, &H, precisions.harmonic);
    bigfloat_release(&Hr);
    aside(&Hl, &H);
  }
  bigfloat_mul_inplace(heap, &Ar, &Pl, precisions.right_terms, levels);
  aside(&Ar, &Pl);
  bigfloat_mul(heap, &Pl, &Pr, &P, precisions.product, levels);
  bigfloat_release(&Pl);
  if (normalize_p) bigfloat_normalize(heap, &P);
  aside(&Pr, &P);

  bigfloat_mul_inplace(heap, &Al, &Pr, precisions.left_terms, levels);
  aside(&Al, &Pr);
  bigfloat_square_inplace(heap, &Pr, precisions.left_terms, levels);
  aside(&Pr);
  bigfloat_mul_inplace(heap, &Al, &Pr, precisions.left_terms, levels);
  aside(&Al, &Pr);
  bigfloat_mul_inplace(heap, &Hl, &Br, precisions.right_terms, levels);
  aside(&Br);
  bigfloat_add(heap, &Al, &Hl, &A, precisions.sums);
  bigfloat_release(&Al, &Hl);
  bigfloat_add_inplace(heap, &A, &Ar, precisions.sums);
  bigfloat_release(&Ar);
  aside(&A);

  bigfloat_mul_inplace(heap, &Bl, &Pr, precisions.left_terms, levels);
  bigfloat_release(&Pr);
  bigfloat_add(heap, &Bl, &Br, &B, precisions.sums);
  bigfloat_release(&Bl, &Br);
  return whole;
}

EulerProducts euler_leaf(AllocationHeap* heap, u32 k, u64 j, bool harmonic) {
  EulerProducts leaf;
  auto& [H, P, B, A] = leaf;
  if (harmonic) bigfloat_set_u64(heap, &H, 1);
  bigfloat_set_u64(heap, &P, j);
  bigfloat_set_u64(heap, &B, 1);
  bigfloat_mul_pow2(heap, &B, i64(2 * j * k));
  bigfloat_copy(heap, &B, &A);
  return leaf;
}

u64 EulerEngine::precision_at(u64 j) const { return euler_precision_at_term(p, k, largest, j); }

EulerProducts EulerEngine::leaf(AllocationHeap* heap, const TermRange& range) const {
  return euler_leaf(heap, k, range.end, rising || !range.last);
}

u64 EulerEngine::split_point(const TermRange& range, Stage) const {
  return rising ? euler_rising_split_point(k, range.start, range.end)
                : factorial_split_point(range.start, range.end);
}

EulerProducts EulerEngine::merge(AllocationHeap* heap, Products* left, Products* right,
                                 const Split& split) const {
  // A few terms are merged whole: the rising half keeps every word, the falling one p.
  const bool few = split.stage == Stage::serial && split.range.terms() < 5;
  const u64 full = std::min(p, unlimited_precision);
  if (rising) {
    const u64 middle = few ? unlimited_precision : precision_at(split.middle);
    const u64 end = few ? unlimited_precision : precision_at(split.range.end);
    return euler_merge(heap, left, right, {full, end, full, middle, end}, true, split.levels,
                       split.stage == Stage::swap_top);
  }
  const u64 start = few ? p : precision_at(split.range.start);
  const u64 middle = few ? p : precision_at(split.middle);
  return euler_merge(heap, left, right, {middle, middle, start, start, start}, false, split.levels,
                     split.stage == Stage::swap_top);
}

}  // namespace vandrelith
