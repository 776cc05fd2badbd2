// Sums, differences and comparisons. They speak of positions: word i of a mantissa stands at
// position exponent + i, and a number is zero at every position outside its mantissa.

#include <algorithm>

#include "bignum/bigfloat.h"
#include "words/words.h"

namespace vandrelith {
namespace {

struct Positions {
  i64 low;
  i64 top;  // not included

  u64 size() const { return top - low; }
};

u32 word_at(const BigFloat& x, i64 position) {
  const u64 i = position - x.exponent;
  return i < x.mantissa.length ? x.mantissa.words[i] : 0;
}

// The highest of the positions at which x and y differ; below them all if there is none.
i64 highest_difference(const BigFloat& x, const BigFloat& y, Positions range) {
  i64 position = range.top - 1;
  while (position >= range.low && word_at(x, position) == word_at(y, position)) --position;
  return position;
}

Positions positions_of(const BigFloat& x, const BigFloat& y) {
  return {std::min(x.exponent, y.exponent), std::max(bigfloat_top(x), bigfloat_top(y))};
}

Positions positions_kept(const BigFloat& x, const BigFloat& y, u64 p) {
  const Positions all = positions_of(x, y);
  return {std::max(all.low, all.top - i64(p + guard_words)), all.top};
}

// The words of a number that are not cut, and where they go in the result.
struct Overlap {
  const u32* words;
  usize offset;
  usize count;
};

Overlap overlap(const BigFloat& x, Positions kept) {
  const i64 low = std::max(x.exponent, kept.low);
  if (low >= bigfloat_top(x)) return {x.mantissa.words, 0, 0};
  return {x.mantissa.words + (low - x.exponent), usize(low - kept.low),
          usize(bigfloat_top(x) - low)};
}

// |x| + |y| or |x| - |y|, with the given sign. Cutting both at the same position keeps their order,
// so for |x| >= |y| the difference cannot go below zero.
BigFloat combine_magnitudes(AllocationHeap* heap, const BigFloat& x, const BigFloat& y,
                            bool subtract, bool sign, u64 p) {
  const Positions kept = positions_kept(x, y, p);
  BigInt sum = bigint_allocate(heap, kept.size() + 1);
  u32* const end = sum.words + sum.length;

  const Overlap first = overlap(x, kept);
  std::fill(std::copy_n(first.words, first.count, std::fill_n(sum.words, first.offset, 0)), end, 0);

  const Overlap second = overlap(y, kept);
  u32* const at = sum.words + second.offset;
  u32* const above = at + second.count;
  if (subtract) {
    no_carry(words_decrement(above, end - above, words_sub(at, second.words, second.count, at)));
  } else {
    words_add_inplace(at, second.words, second.count);
  }
  bigint_trim(&sum);
  return sum.length == 0 ? BigFloat{} : BigFloat{sign, kept.low, sum};
}

// x + |y| or x - |y|. Taking the sign apart from y lets a subtraction leave its operand untouched.
BigFloat add_signed(AllocationHeap* heap, BigFloat* x, BigFloat* y, bool y_sign, u64 p) {
  bigint_load(heap, &x->mantissa);
  bigint_load(heap, &y->mantissa);
  BigFloat sum;
  if (bigfloat_is_zero(*y)) {
    if (!bigfloat_is_zero(*x)) bigfloat_copy(heap, x, &sum);
  } else if (bigfloat_is_zero(*x)) {
    bigfloat_copy(heap, y, &sum);
    sum.sign = y_sign;
  } else if (x->sign == y_sign) {
    sum = combine_magnitudes(heap, *x, *y, false, x->sign, p);
  } else if (const int order = bigfloat_compare_abs(heap, x, y); order > 0) {
    sum = combine_magnitudes(heap, *x, *y, true, x->sign, p);
  } else if (order < 0) {
    sum = combine_magnitudes(heap, *y, *x, true, y_sign, p);
  }
  return sum;
}

}  // namespace

int bigfloat_compare_abs(AllocationHeap* heap, BigFloat* x, BigFloat* y) {
  if (bigfloat_is_zero(*x) || bigfloat_is_zero(*y)) {
    return int{bigfloat_is_zero(*y)} - int{bigfloat_is_zero(*x)};
  }
  if (bigfloat_top(*x) != bigfloat_top(*y)) return bigfloat_top(*x) > bigfloat_top(*y) ? 1 : -1;
  bigint_load(heap, &x->mantissa);
  bigint_load(heap, &y->mantissa);
  const Positions all = positions_of(*x, *y);
  const i64 position = highest_difference(*x, *y, all);
  if (position < all.low) return 0;
  return word_at(*x, position) > word_at(*y, position) ? 1 : -1;
}

void bigfloat_add(AllocationHeap* heap, BigFloat* x, BigFloat* y, BigFloat* out, u64 p) {
  *out = add_signed(heap, x, y, y->sign, p);
}

void bigfloat_add_inplace(AllocationHeap* heap, BigFloat* x, BigFloat* y, u64 p) {
  bigfloat_replace(x, add_signed(heap, x, y, y->sign, p));
}

void bigfloat_sub_inplace(AllocationHeap* heap, BigFloat* x, BigFloat* y, u64 p) {
  bigfloat_replace(x, add_signed(heap, x, y, !y->sign, p));
}

i64 bigfloat_add_agree(AllocationHeap* heap, BigFloat* x, BigFloat* y, BigFloat* out, u64 p) {
  *out = add_signed(heap, x, y, x->sign, p);
  out->sign = true;
  if (bigfloat_is_zero(*x) || bigfloat_is_zero(*y)) return bigfloat_top(*out);
  const Positions kept = positions_kept(*x, *y, p);
  return std::max(highest_difference(*x, *y, kept), kept.low);
}

}  // namespace vandrelith
