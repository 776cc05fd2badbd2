// Binary splitting of e's series: leaves of up to 32 terms on machine words, merges on shifted
// integers, the halves on threads from 1000 terms.

#include "constants/e/exp_split.h"

#include <algorithm>
#include <cassert>

#include "bignum/multiply.h"
#include "constants/series/factorial.h"
#include "runtime/fork_join.h"
#include "words/words.h"

namespace vandrelith {
namespace {

constexpr u64 max_leaf_terms = 32;

// Below this many terms the two halves of a range are near enough the same size.
constexpr u64 min_balanced_terms = 100;

// The products of (a, end] while they fit in 64 bits. Since a > 0, each p is in (0, q).
struct TermGroup {
  u64 end;
  std::array<u64, ExpForm::max_sums> p;
  u64 q;
};

TermGroup longest_group(const ExpForm& form, u64 a, u64 b) {
  TermGroup group = {a + 1, {1, 1}, a + 1};
  for (u64 q; group.end < b && !__builtin_mul_overflow(group.q, group.end + 1, &q); ++group.end) {
    for (u32 i = 0; i < form.sums; ++i) {
      group.p[i] = group.p[i] * (group.end + 1) + (form.subtracts(i, a, group.end) ? -1 : 1);
    }
    group.q = q;
  }
  return group;
}

ShiftedInt to_shifted(AllocationHeap* heap, const u32* words, usize length) {
  length = words_significant(words, length);
  const WordInt copy = {length, heap_array<u32>(heap, length), length};
  std::copy_n(words, length, copy.words);
  ShiftedInt x = shiftedint_from(copy);
  shiftedint_normalize(&x);
  return x;
}

// Horner's rule, a group of terms a step. Term indices may have any width.
ExpIntegers exp_leaf(AllocationHeap* heap, const ExpForm& form, u64 a, u64 b) {
  assert(0 < a && a < b && b - a <= max_leaf_terms);
  ExpProducts<std::array<u32, 2 * max_leaf_terms + 1>> words = {.q = {1}};
  usize length = 1;  // of Q, which is above every P

  for (u64 m = a; m < b;) {
    const TermGroup group = longest_group(form, m, b);
    for (u32 i = 0; i < form.sums; ++i) {
      u32* const p = words.p[i].data();
      const auto step = form.subtracts(i, a, m) ? words_decrement : words_increment;
      words_mul_u64_inplace(p, length, group.q);
      no_carry(step(p, length + 2, u32(group.p[i])));
      no_carry(step(p + 1, length + 1, u32(group.p[i] >> word_bits)));
    }
    words_mul_u64_inplace(words.q.data(), length, group.q);
    length = words_significant(words.q.data(), length + 2);
    m = group.end;
  }

  ExpIntegers leaf;
  for (u32 i = 0; i < form.sums; ++i) leaf.p[i] = to_shifted(heap, words.p[i].data(), length);
  leaf.q = to_shifted(heap, words.q.data(), length);
  return leaf;
}

}  // namespace

ExpIntegers exp_merge(AllocationHeap* heap, const ExpForm& form, u64 a, u64 m, ExpIntegers* left,
                      ExpIntegers* right, u32 cap) {
  const u32 levels = std::min(thread_levels, cap);
  ExpIntegers out;
  shiftedint_mul(heap, left->q, right->q, &out.q, levels);
  shiftedint_release(&left->q);
  shiftedint_normalize(&out.q);

  // Pl Qr is given no higher shift than Pr, and exceeds it, so Pr goes in without another block.
  for (u32 i = 0; i < form.sums; ++i) {
    shiftedint_mul_limited(heap, left->p[i], right->q, &out.p[i], right->p[i].shift, levels);
    shiftedint_release(&left->p[i]);
    (form.subtracts(i, a, m) ? shiftedint_sub_at : shiftedint_add_at)(&out.p[i], right->p[i]);
    shiftedint_release(&right->p[i]);
    shiftedint_normalize(&out.p[i]);
  }
  shiftedint_release(&right->q);
  return out;
}

ExpIntegers exp_split(AllocationHeap* heap, const ExpForm& form, u64 a, u64 b, u32 depth) {
  if (b - a <= max_leaf_terms) return exp_leaf(heap, form, a, b);

  const u64 m = b - a >= min_balanced_terms ? factorial_split_point(a, b) : (a + b) / 2;
  ExpIntegers left;
  ExpIntegers right;
  if (b - a < exp_min_shared_terms) depth = 0;
  if (depth == 0) {
    left = exp_split(heap, form, a, m, 0);
    right = exp_split(heap, form, m, b, 0);
  } else {
    fork_join_heaps(
        heap, form.sums + 1,
        [&](AllocationHeap* half) { left = exp_split(half, form, a, m, depth - 1); },
        [&](AllocationHeap* half) { right = exp_split(half, form, m, b, depth - 1); });
  }
  return exp_merge(heap, form, a, m, &left, &right, depth);
}

}  // namespace vandrelith
