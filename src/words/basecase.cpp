// The whole limbs of the operands are multiplied first; an odd top word then adds one more row.

#include "words/basecase.h"

#include <algorithm>
#include <utility>

#include "words/words.h"

namespace vandrelith {
namespace {

// One row for each limb of q. a and b are whole limbs, counted in words.
void mul_limbs(const u32* p, usize a, const u32* q, usize b, u32* out) {
  const usize count = a / limb_words;
  store_limb(out + a, limbs_mul_row<false>(p, count, load_limb(q), out));
  for (usize j = limb_words; j < b; j += limb_words) {
    store_limb(out + a + j, limbs_mul_row<true>(p, count, load_limb(q + j), out + j));
  }
}

// Each product of two different limbs occurs twice, so it is formed once and the sum is doubled.
void square_limbs(const u32* p, usize n, u32* out) {
  std::fill_n(out, 2 * n, 0);
  for (usize i = 0, above = limb_words; above < n; i = above, above += limb_words) {
    const usize count = (n - above) / limb_words;
    const Limb carry = limbs_mul_row<true>(p + above, count, load_limb(p + i), out + i + above);
    store_limb(out + n + i, carry);
  }
  DoubleLimb carry = 0;
  for (usize i = 0; i < n; i += limb_words) {
    const DoubleLimb square = DoubleLimb{load_limb(p + i)} * load_limb(p + i);
    u32* at = out + 2 * i;
    for (const Limb half : {Limb(square), Limb(square >> limb_bits)}) {
      carry += 2 * DoubleLimb{load_limb(at)} + half;
      store_limb(at, Limb(carry));
      carry >>= limb_bits;
      at += limb_words;
    }
  }
}

// Extends the product of the whole limbs of p and q to that of all their words.
void add_odd_rows(const u32* p, usize a, const u32* q, usize b, u32* out) {
  const usize whole = whole_limb_words(a);
  if (b % limb_words != 0) out[whole + b - 1] = words_addmul_u32(p, whole, q[b - 1], out + b - 1);
  if (a % limb_words != 0) out[a + b - 1] = words_addmul_u32(q, b, p[a - 1], out + a - 1);
}

}  // namespace

void basecase_mul(const u32* p, usize a, const u32* q, usize b, u32* out) {
  if (a < b) {
    std::swap(p, q);
    std::swap(a, b);
  }
  assert(b != 0 && product_apart(out, a + b, p, a, q, b));
  if (b == 1) {
    out[a] = words_mul_u32(p, a, q[0], out);
    return;
  }
  mul_limbs(p, whole_limb_words(a), q, whole_limb_words(b), out);
  add_odd_rows(p, a, q, b, out);
}

void basecase_mul_n(const u32* p, const u32* q, usize n, u32* out) {
  basecase_mul(p, n, q, n, out);
}

void basecase_square(const u32* p, usize n, u32* out) {
  assert(n != 0 && disjoint(out, 2 * n, p, n));
  square_limbs(p, whole_limb_words(n), out);
  add_odd_rows(p, n, p, n, out);
}

}  // namespace vandrelith
