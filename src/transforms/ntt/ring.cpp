// Every product by a root is a shift: omega^2 = 2, and an odd power takes the factor
// 2^(3N/4) (1 + 2^H) as well, a shift and a sum and difference of halves. A shift moves whole
// words and the bits between them, and complements the run that wraps around.

#include "transforms/ntt/ring.h"

#include "transforms/ntt/sum_difference.h"

namespace vandrelith {
namespace {

// What a left shift by r < 32 moves from a word into the next.
u32 spill(u32 word, u32 r) { return word >> 1 >> (word_bits - 1 - r); }

// dst = the words of src[0, count) << r, with `below` under them, each xor `flip`. No word depends
// on another result, so the compiler shifts a vector of them at a time.
void shift_run(const u32* __restrict src, usize count, u32 below, u32 r, u32 flip,
               u32* __restrict dst) {
  if (count == 0) return;
  dst[0] = (src[0] << r | spill(below, r)) ^ flip;
  for (usize i = 1; i < count; ++i) dst[i] = (src[i] << r | spill(src[i - 1], r)) ^ flip;
}

// dst = src * 2^s for s < 2N.
//
// With s mod N = 32k + r, let src << r = low + high * B^(n-k) + top * B^n. Times B^k this is
// (low - top) * B^k - high, and the opposite for s >= N. The run to be subtracted is complemented,
// which leaves it short of 1 at its bottom and with 1 too many at its top.
void ntt_shift(const u32* src, usize n, usize s, u32* dst) {
  const bool negate = s >= word_bits * n;
  const usize k = s / word_bits - (negate ? n : 0);
  const u32 r = s % word_bits;
  const u32 flip = negate ? ~u32{0} : 0;
  shift_run(src, n - k, 0, r, flip, dst + k);
  shift_run(src + n - k, k, src[n - k - 1], r, ~flip, dst);
  const i64 seam = i64{src[n] << r | spill(src[n - 1], r)} + 1;
  ntt_normalise(dst, n, k, negate ? seam : -seam, -1);
}

// x = x * (1 + 2^H), H = N/2: the halves low + high * 2^H become (low - high) + (low + high) * 2^H.
void mul_half_root_plus_one(u32* x, usize n) {
  const usize half = n / 2;
  const i64 top = x[n];
  const Carries out = words_sum_difference(x, x + half, half, x + half, x);
  ntt_normalise(x, n, half, -top - out.borrow, top + out.carry);
}

}  // namespace

void ntt_negate(const u32* src, usize n, u32* dst) {
  const i64 top = src[n];
  ntt_normalise(dst, n, -top - words_negate(src, n, dst));
}

void ntt_mul_root(const u32* src, usize n, usize e, u32* dst) {
  assert(e < 128 * n && src != dst && n % 4 == 0);
  if (e % 2 == 0) return ntt_shift(src, n, e / 2, dst);
  // omega = 2^(3N/4) * (1 + 2^H).
  ntt_shift(src, n, (e / 2 + 24 * n) % (64 * n), dst);
  mul_half_root_plus_one(dst, n);
}

void ntt_mul_root_inverse(const u32* src, usize n, usize e, u32* dst) {
  ntt_mul_root(src, n, e == 0 ? 0 : 128 * n - e, dst);
}

// Since 2^N = -1, the pieces of n words are added and subtracted in turn.
void ntt_reduce(const u32* x, usize length, usize n, u32* out) {
  assert(disjoint(out, n + 1, x, length));
  std::fill(std::copy_n(x, std::min(length, n), out), out + n, 0);
  i64 top = 0;
  bool subtract = true;
  for (usize i = n; i < length; i += n, subtract = !subtract) {
    const usize piece = std::min(length - i, n);
    if (subtract) {
      top -= words_decrement(out + piece, n - piece, words_sub(out, x + i, piece, out));
    } else {
      top += words_increment(out + piece, n - piece, words_add(out, x + i, piece, out));
    }
  }
  ntt_normalise(out, n, top);
}

void ntt_reduce_product(const u32* product, usize n, u32* out) {
  ntt_reduce(product, 2 * n, n, out);
}

}  // namespace vandrelith
