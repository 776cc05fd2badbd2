// Conversions, scaling and products; the sums are in bigfloat_add.cpp.

#include "bignum/bigfloat.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "bignum/ecc.h"
#include "runtime/fatal.h"
#include "words/limb.h"

namespace vandrelith {
namespace {

// The low words that a result of `length` words loses at precision p.
u64 words_cut(u64 length, u64 p) { return length - std::min(length, p + guard_words); }

}  // namespace

void bigfloat_set_u64(AllocationHeap* heap, BigFloat* out, u64 value) {
  *out = {};
  bigint_set_u64(heap, &out->mantissa, value);
}

void bigfloat_copy(AllocationHeap* heap, BigFloat* x, BigFloat* out) {
  *out = {x->sign, x->exponent};
  bigint_copy(heap, &x->mantissa, &out->mantissa);
}

void bigfloat_from_double(AllocationHeap* heap, BigFloat* out, double value) {
  constexpr int fraction_bits = 52;
  constexpr u64 hidden_bit = u64{1} << fraction_bits;
  constexpr i64 not_finite = 2047;
  // Taking the 53-bit significand as an integer moves the exponent by 52 more. For 1.0 the integer
  // is 2^52 and the scale is 1023 - 1075 = -52.
  constexpr i64 bias = 1023 + fraction_bits;

  const auto bits = std::bit_cast<u64>(value);
  const i64 biased = i64(bits >> fraction_bits) & not_finite;
  if (biased == not_finite) fatal_message("Inf or NaN encountered.");
  // A biased exponent of 0 marks zero and the subnormals, which have no hidden bit and scale like
  // a biased exponent of 1, hence the max below.
  bigfloat_set_u64(heap, out, bits % hidden_bit + (biased != 0 ? hidden_bit : 0));
  out->sign = bits >> 63 == 0;
  bigfloat_mul_pow2(heap, out, std::max<i64>(biased, 1) - bias);
  // Scaling can leave low zero words: 1.0 arrives here as the words {0, 1} with exponent -1 and
  // becomes {1} with exponent 0.
  bigfloat_normalize(heap, out);
}

double bigfloat_to_double(AllocationHeap* heap, BigFloat* x, i64* exponent) {
  assert(!bigfloat_is_zero(*x));
  BigInt* const m = &x->mantissa;
  bigint_load(heap, m);
  u64 top = m->words[m->length - 1];
  *exponent = bigfloat_top(*x) - 1;
  if (m->length > 1) {
    top = top << word_bits | m->words[m->length - 2];
    // The exponent belongs to the lower of the two words used. Words {5, 7} with exponent 0 give 7
    // * 2^32 + 5 and exponent 0.
    --*exponent;
  }
  return x->sign ? double(top) : -double(top);
}

void bigfloat_normalize(AllocationHeap* heap, BigFloat* x) {
  // The scan below has no bound of its own and ends only at a nonzero word, so zero must leave
  // here.
  if (!x || bigfloat_is_zero(*x)) return;
  bigint_load(heap, &x->mantissa);
  u64 zeros = 0;
  while (x->mantissa.words[zeros] == 0) ++zeros;
  bigint_drop_low(heap, &x->mantissa, zeros);
  x->exponent += i64(zeros);
}

void bigfloat_mul_pow2(AllocationHeap* heap, BigFloat* x, i64 k) {
  if (bigfloat_is_zero(*x)) return;
  // The shift rounds down, so the remaining bit count is never negative: k = -1 gives exponent -1
  // and 31 bits.
  x->exponent += k >> 5;
  const u32 bits = k & (word_bits - 1);
  if (bits == 0) return;

  // Shifting right into the next exponent keeps the mantissa short, where it loses nothing.
  bigint_load(heap, &x->mantissa);
  // True when the low 32 - bits bits of the lowest word are zero, so that the right shift drops
  // nothing. Halving an even mantissa thus shifts right by one and restores the exponent.
  if (x->mantissa.words[0] << bits == 0) {
    bigint_shr_bits(heap, &x->mantissa, word_bits - bits);
    ++x->exponent;
  } else {
    bigint_shl_bits(heap, &x->mantissa, bits);
  }
}

void bigfloat_mul(AllocationHeap* heap, BigFloat* x, BigFloat* y, BigFloat* out, u64 p,
                  u32 levels) {
  *out = {};
  if (bigfloat_is_zero(*x) || bigfloat_is_zero(*y)) return;
  // Two 10-word operands at p = 8 have a 20-word product, of which 11 are kept and 9 skipped. The
  // exponent rises by the 9, so the kept words hold their place.
  const u64 skip = words_cut(x->mantissa.length + y->mantissa.length, p);
  *out = {x->sign == y->sign, x->exponent + y->exponent + i64(skip)};
  bigint_mul_ecc(heap, &x->mantissa, &y->mantissa, &out->mantissa, skip, levels);
}

void bigfloat_mul_inplace(AllocationHeap* heap, BigFloat* x, BigFloat* y, u64 p, u32 levels) {
  // The product needs its own number because x is still being read; x is released only once the
  // product is complete.
  BigFloat product;
  bigfloat_mul(heap, x, y, &product, p, levels);
  bigfloat_replace(x, product);
}

void bigfloat_square(AllocationHeap* heap, BigFloat* x, BigFloat* out, u64 p, u32 levels) {
  *out = {};
  if (bigfloat_is_zero(*x)) return;
  const u64 skip = words_cut(2 * x->mantissa.length, p);
  // The sign stays true from the reset above, as a square is never negative.
  out->exponent = 2 * x->exponent + i64(skip);
  bigint_square_ecc(heap, &x->mantissa, &out->mantissa, skip, levels);
}

void bigfloat_square_inplace(AllocationHeap* heap, BigFloat* x, u64 p, u32 levels) {
  BigFloat square;
  bigfloat_square(heap, x, &square, p, levels);
  bigfloat_replace(x, square);
}

void bigfloat_mul_u32(AllocationHeap* heap, BigFloat* x, u32 n, BigFloat* out, u64 p) {
  *out = {};
  if (bigfloat_is_zero(*x) || n == 0) return;
  // The cut counts the words of x, not the carry word that the product may gain.
  const u64 skip = words_cut(x->mantissa.length, p);
  *out = {x->sign, x->exponent + i64(skip)};
  bigint_mul_u32_to(heap, &x->mantissa, n, &out->mantissa, skip);
}

void bigfloat_mul_u32_inplace(AllocationHeap* heap, BigFloat* x, u32 n, u64 p) {
  // Multiplying by 1 returns x untouched, even if it is longer than p + 3 words.
  if (bigfloat_is_zero(*x) || n == 1) return;
  // Zero is the empty mantissa, so the old one is released rather than multiplied.
  if (n == 0) return bigfloat_replace(x, {});
  // Taken before the multiplication, which changes the mantissa in place.
  const u64 skip = words_cut(x->mantissa.length, p);
  x->exponent += i64(skip);
  bigint_mul_u32(heap, &x->mantissa, n, skip);
}

}  // namespace vandrelith
