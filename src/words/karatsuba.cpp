// With p = p0 + B^h p1, q = q0 + B^h q1, z0 = p0 q0 and z2 = p1 q1:
//
//   p q = z0 + B^h (z0 + z2 - (p0 - p1)(q0 - q1)) + B^2h z2
//
// The subtractive form keeps the middle factors to h words. They wait in the output until z0 takes
// their place, so only their product needs scratch.

#include "words/karatsuba.h"

#include <cassert>
#include <utility>

#include "words/basecase.h"
#include "words/pieces.h"
#include "words/words.h"

namespace vandrelith {
namespace {

// dst[0, h) = |p0 - p1|. Returns whether p0 is the smaller.
bool karatsuba_diff(const u32* p, usize n, usize h, u32* dst) {
  const usize l = n - h;
  const bool negative = words_significant(p + l, h - l) == 0 && words_compare(p, p + h, l) < 0;
  u32 borrow = words_sub(negative ? p + h : p, negative ? p : p + h, l, dst);
  for (usize i = l; i < h; ++i) borrow = __builtin_sub_overflow(p[i], borrow, &dst[i]);
  no_carry(borrow);  // the smaller was taken from the larger
  return negative;
}

// Completes out, which holds z0 and z2. In quarters of h words it is (a, b, c, d) and must become
// (a, a + b + c, b + c + d, d) plus or minus the middle product, so b + c is formed only once.
void karatsuba_combine(u32* out, usize n, usize h, const u32* middle, bool add_middle) {
  u32* const b = out + h;
  u32* const c = b + h;
  u32* const d = c + h;
  const usize d_words = 2 * n - 3 * h;

  const u32 shared_carry = words_add_n(c, b, h);
  const u32 into_c = shared_carry + words_add(c, out, h, b);
  u32 into_d = shared_carry + words_increment(c + d_words, h - d_words, words_add_n(c, d, d_words));
  into_d += words_increment(c, h, into_c);

  // Until the middle product is subtracted the sum may exceed 2n words; it is right modulo B^2n.
  // The finished product is below B^2n, so nothing leaves the top for good: a carry out of the sum
  // comes back as a borrow out of the difference.
  if (add_middle) {
    no_carry(words_increment(d, d_words, into_d + words_add_n(b, middle, 2 * h)));
  } else {
    const u32 borrow = words_sub(b, middle, 2 * h, b);
    [[maybe_unused]] const u32 carry_out = words_increment(d, d_words, into_d);
    [[maybe_unused]] const u32 borrow_out = words_decrement(d, d_words, borrow);
    assert(carry_out == borrow_out);
  }
}

// The header's contract: out[0, a + b) and scratch overlap neither each other nor an operand.
[[maybe_unused]] bool karatsuba_apart(const u32* p, usize a, const u32* q, usize b, const u32* out,
                                      const u32* scratch, usize scratch_words) {
  return product_apart(out, a + b, p, a, q, b) &&
         product_apart(scratch, scratch_words, p, a, q, b) &&
         disjoint(scratch, scratch_words, out, a + b);
}

}  // namespace

void karatsuba_square(const u32* p, usize n, u32* out, u32* scratch) {
  assert(karatsuba_apart(p, n, p, n, out, scratch, square_scratch_words(n)));
  if (n < multiply_tuning.karatsuba_square_min) return basecase_square(p, n, out);
  const usize h = karatsuba_low_words(n);
  u32* const deeper = scratch + 2 * h;
  karatsuba_diff(p, n, h, out);
  karatsuba_square(out, h, scratch, deeper);
  karatsuba_square(p, h, out, deeper);
  karatsuba_square(p + h, n - h, out + 2 * h, deeper);
  karatsuba_combine(out, n, h, scratch, false);
}

void karatsuba_mul_n(const u32* p, const u32* q, usize n, u32* out, u32* scratch) {
  assert(karatsuba_apart(p, n, q, n, out, scratch, mul_scratch_words(n)));
  if (n < multiply_tuning.karatsuba_mul_min) return basecase_mul_n(p, q, n, out);
  const usize h = karatsuba_low_words(n);
  u32* const deeper = scratch + 2 * h;
  const bool opposite_signs = karatsuba_diff(p, n, h, out) != karatsuba_diff(q, n, h, out + h);
  karatsuba_mul_n(out, out + h, h, scratch, deeper);
  karatsuba_mul_n(p, q, h, out, deeper);
  karatsuba_mul_n(p + h, q + h, n - h, out + 2 * h, deeper);
  karatsuba_combine(out, n, h, scratch, opposite_signs);
}

void karatsuba_mul(const u32* p, usize a, const u32* q, usize b, u32* out, u32* scratch) {
  if (a == b) return karatsuba_mul_n(p, q, a, out, scratch);
  if (a < b) {
    std::swap(p, q);
    std::swap(a, b);
  }
  assert(karatsuba_apart(p, a, q, b, out, scratch, mul_scratch_words(a, b)));
  if (b < multiply_tuning.karatsuba_mul_min) return basecase_mul(p, a, q, b, out);
  u32* const saved = scratch + mul_scratch_words(b);
  mul_by_pieces(p, a, b, out, saved, [&](const u32* piece, usize length, u32* product) {
    karatsuba_mul(piece, length, q, b, product, scratch);
    return true;
  });
}

}  // namespace vandrelith
