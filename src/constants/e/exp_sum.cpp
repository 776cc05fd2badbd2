// The top of e's splitting tree, in RAM and with disk swapping, and the sums turned into BigFloats.

#include "constants/e/exp_sum.h"

#include <algorithm>

#include "bignum/multiply.h"
#include "bignum/progress.h"
#include "bignum/series_memory.h"
#include "constants/series/factorial.h"

namespace vandrelith {
namespace {

// Two levels on disk cut a long series into four pieces, each summed in RAM.
constexpr u32 swap_levels = 2;
// 2^62 words is longer than any number in memory or on disk, so the products and sums of
// merge_swap are never cut.
constexpr u64 exact_precision = u64{1} << 62;

struct ExpSum {
  AllocationHeap* heap;
  const ExpForm& form;
  u32 thread_depth;
  bool show_progress;
};

// One serial level, or two where the top products need the NTT but those of the threads do not.
u32 serial_levels(u64 p, u32 k) { return forks_reach_fft(halved_words(p + 100), k + 1) ? 2 : 1; }

void show_summing(const ExpSum& sum) {
  if (sum.show_progress) progress_print_throttled("Summing...  ");
}

// half(a, m), half(m, b) and merge(m, left, right), each under its mark on the status line.
template <class Half, class Merge>
auto split_serially(const ExpSum& sum, u64 a, u64 b, Half half, Merge merge) {
  // The mark is tied to the scope, so it stands exactly as long as the half is being summed, and
  // marks of deeper levels nest inside it.
  const auto marked = [&](char mark, u64 from, u64 to) {
    const ProgressMark shown(sum.show_progress, mark);
    return half(from, to);
  };
  const u64 m = factorial_split_point(a, b);
  // The left half is finished before the right one starts, so the working memory of the two is
  // never needed at once.
  auto left = marked('0', a, m);
  auto right = marked('1', m, b);
  {
    const ProgressMark shown(sum.show_progress, '-');
    show_summing(sum);
  }
  return merge(m, &left, &right);
}

ExpIntegers sum_ram(const ExpSum& sum, u64 a, u64 b, u32 levels) {
  if (levels == 0 || b - a < exp_min_shared_terms) {
    // Below the serial levels exp_split takes over and forks on threads. Short ranges come here at
    // once, whatever level is left.
    show_summing(sum);
    return exp_split(sum.heap, sum.form, a, b, sum.thread_depth);
  }
  return split_serially(
      sum, a, b,
      [&](u64 from, u64 to) {
        ExpIntegers half = sum_ram(sum, from, to, levels - 1);
        // Done for each half as it ends, so the left one is already compact when the right one
        // starts. A P that the form lacks is empty here.
        shiftedint_compact(&half.p[0], &half.p[1], &half.q);
        return half;
      },
      [&](u64 m, ExpIntegers* left, ExpIntegers* right) {
        return exp_merge(sum.heap, sum.form, a, m, left, right, sum.thread_depth);
      });
}

// Takes over the block, whose words below the number are zero.
BigFloat bigfloat_from(const ShiftedInt& x) {
  // The number may start some words above its block. Those zero words join the mantissa as its
  // lowest ones and the exponent drops to match: shift 5, length 10 and gap 3 become exponent 2
  // and length 13, with the top at 15 both ways. Nothing is copied.
  const u64 gap = x.words - x.block;
  return {true, x.shift - i64(gap), {x.length + gap, x.block, x.capacity, nullptr}};
}

ExpFloats to_floats(const ExpIntegers& x) {
  return {{bigfloat_from(x.p[0]), bigfloat_from(x.p[1])}, bigfloat_from(x.q)};
}

// As exp_merge, from disk to disk.
ExpFloats merge_swap(const ExpSum& sum, u64 a, u64 m, ExpFloats* left, ExpFloats* right) {
  const u32 levels = std::min(thread_levels, sum.thread_depth);
  const auto times_right_q = [&](BigFloat* x) {
    // The right Q is a factor of every product of the merge, once for Q and once for each P, so it
    // goes back to disk after each use and is released only at the end.
    bigfloat_mul_inplace(sum.heap, x, &right->q, exact_precision, levels);
    bigfloat_swap_out(&right->q);
  };
  times_right_q(&left->q);
  bigfloat_swap_out(&left->q);

  for (u32 i = 0; i < sum.form.sums; ++i) {
    times_right_q(&left->p[i]);
    // The sign is moved into the right P, so one addition serves both cases. In the alternating
    // sum, a = 1 and m = 4 leave the terms 2, 3, 4 with signs +, -, +, so the range from 5 on
    // begins with a minus: m - a = 3 is odd.
    if (sum.form.subtracts(i, a, m)) bigfloat_negate(&right->p[i]);
    bigfloat_add_inplace(sum.heap, &left->p[i], &right->p[i], exact_precision);
    bigfloat_release(&right->p[i]);
    bigfloat_swap_out(&left->p[i]);
  }
  bigfloat_release(&right->q);
  // The products were formed in place, so the left half now holds the merged range.
  return *left;
}

ExpFloats sum_swap(const ExpSum& sum, u64 a, u64 b, u32 levels) {
  if (levels == 0 || b - a < exp_min_shared_terms) {
    const ProgressMark shown(sum.show_progress, ':');
    // A piece is cut once more in RAM, serially, before the threads get it, and reaches the disk
    // only when it is complete.
    ExpFloats piece = to_floats(sum_ram(sum, a, b, 1));
    bigfloat_normalize(sum.heap, &piece.q);
    bigfloat_swap_out(&piece.p[0], &piece.p[1], &piece.q);
    return piece;
  }
  return split_serially(
      sum, a, b, [&](u64 from, u64 to) { return sum_swap(sum, from, to, levels - 1); },
      [&](u64 m, ExpFloats* left, ExpFloats* right) { return merge_swap(sum, a, m, left, right); });
}

}  // namespace

ExpFloats exp_sum(AllocationHeap* heap, const ExpForm& form, u64 terms, u64 p, u32 k,
                  ComputationMode mode, bool show_progress) {
  // Without threads nothing forks. Otherwise there is one fork level more than k: k = 2 allows
  // three, so up to eight parts of a range.
  const ExpSum sum = {heap, form, k == 0 ? 0 : k + 1, show_progress};
  if (mode != ComputationMode::ram_only) return sum_swap(sum, 1, terms, swap_levels);

  ExpFloats products = to_floats(sum_ram(sum, 1, terms, serial_levels(p, k)));
  bigfloat_compact(&products.p[0], &products.p[1], &products.q);
  return products;
}

u64 e_ram_bytes(const ExpForm& form, u64 words, u32 k) {
  const u64 number = words * sizeof(u32);
  const u64 half = words / 2;
  const u64 merge = std::max(mul_memory(half + 100, k), series_memory_levels(half, k, 1, 1));
  const u64 division = mul_memory(words + 100, k);
  // Counted throughout are Q, each P and one more number. On top comes the larger stage: the last
  // merge, whose factors are about half as long as the result, with a further number beside it, or
  // the division, whose products have full length. One sum of 1,000,000 words starts from
  // 12,000,000 bytes.
  return (form.sums + 2) * number + std::max(number + merge, division);
}

}  // namespace vandrelith
