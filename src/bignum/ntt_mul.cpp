// Operands within max_length_ratio of each other share one transform, as do those whose whole
// product takes the same parameters as one balanced piece; the rest go by pieces of the shorter
// length, of which only the lowest leaves out words. Below the tuned lengths the FFT takes over.

#include "bignum/ntt_mul.h"

#include "bignum/fft_mul.h"
#include "bignum/ntt_core.h"
#include "platform/build.h"
#include "words/fold.h"
#include "words/pieces.h"
#include "words/truncation.h"

namespace vandrelith {
namespace {

// For operands far apart in length. After truncation skip is at most the shorter length, so only
// the lowest piece has words to leave out.
bool mul_unbalanced(AllocationHeap* heap, const TruncatedOperands& cut, u32* out,
                    const TwiddleTables* tables, u32 levels) {
  // Each piece goes back through ntt_mul, which chooses between FFT and NTT by the piece's own
  // lengths.
  const auto multiply = [&](const u32* piece, usize length, u32* product) {
    return ntt_mul(heap, piece, length, cut.q, cut.b, product, tables, levels);
  };
  const ScratchArray<u32> saved(heap, cut.b);
  // Word b of the product lands at upper. With a = 10, b = 3 and skip = 2, upper is out + 1, and
  // the words p[3, 10) times q fill out[1, 11).
  u32* const upper = out + (cut.b - cut.skip);
  if (!mul_by_pieces(cut.p + cut.b, cut.a - cut.b, cut.b, upper, saved, multiply)) return false;

  // The lowest piece writes 2b - skip words, the last b of them over upper: in the same example it
  // fills out[0, 4), though out[1, 4) already holds words of the higher pieces. So these are saved
  // first and added back afterwards.
  std::copy_n(upper, cut.b, saved.data);
  if (!ntt_mul_n_high(heap, cut.p, cut.q, cut.b, out, cut.skip, tables, levels)) return false;
  words_add_inplace(upper, saved, cut.b);
  return true;
}

bool mul_in_one_transform(AllocationHeap* heap, const TruncatedOperands& cut, u32* out,
                          const TwiddleTables* tables, u32 levels) {
  // The parameters must hold all a + b words even when skip is above 0, as ntt_mul_core asserts.
  return ntt_mul_core(heap, cut.p, cut.a, cut.q, cut.b, out, cut.skip, tables,
                      ntt_params_lookup(u64{cut.a} + cut.b), levels);
}

// Pieces only pay when the whole product needs other parameters than one piece does. Beyond the
// tables, the search may give a balanced product room for several times its length.
bool whole_fits_a_piece_transform(const TruncatedOperands& cut) {
  // The limit is tested first, so that no longer product reaches the lookup. 2b needs no test,
  // being at most a + b.
  const u64 words = u64{cut.a} + cut.b;
  return words <= max_product_words &&
         ntt_params_lookup(words) == ntt_params_lookup(2 * u64{cut.b});
}

}  // namespace

bool ntt_square(AllocationHeap* heap, const u32* x, usize a, u32* out, const TwiddleTables* tables,
                u32 levels) {
  assert(disjoint(out, 2 * a, x, a));
  if (a < multiply_tuning.ntt_square_min) {
    fft_square(heap, x, a, out, tables);
    return true;
  }
  return ntt_square_core(heap, x, a, out, 0, tables, ntt_square_params_lookup(2 * u64{a}), levels);
}

bool ntt_mul(AllocationHeap* heap, const u32* x, usize a, const u32* y, usize b, u32* out,
             const TwiddleTables* tables, u32 levels) {
  assert(product_apart(out, a + b, x, a, y, b));
  // With skip 0 this serves to order the operands: whole.b is the shorter length, and it alone
  // decides whether the FFT takes over.
  const TruncatedOperands whole = truncate_operands(x, a, y, b, 0);
  if (whole.b < multiply_tuning.ntt_mul_min) {
    fft_mul(heap, x, a, y, b, out, tables);
    return true;
  }
  // The first test is strict, so a = 4b shares one transform only if the second test holds.
  return whole.a < max_length_ratio * whole.b || whole_fits_a_piece_transform(whole)
             ? mul_in_one_transform(heap, whole, out, tables, levels)
             : mul_unbalanced(heap, whole, out, tables, levels);
}

bool ntt_square_high(AllocationHeap* heap, const u32* x, usize a, u32* out, usize skip,
                     const TwiddleTables* tables, u32 levels) {
  assert(disjoint(out, 2 * a - skip, x, a));
  if (skip == 0) return ntt_square(heap, x, a, out, tables, levels);
  // Both factors are x, so cut.p alone stands for the square. cut.skip counts within the truncated
  // product: if 20 words go from each of two 100-word factors, a skip of 60 becomes 20, and 160 -
  // 20 is still the 140 words due in out.
  const TruncatedOperands cut = truncate_operands(x, a, x, a, skip);
  return ntt_square_core(heap, cut.p, cut.a, out, cut.skip, tables,
                         ntt_square_params_lookup(2 * u64{cut.a}), levels);
}

bool ntt_mul_n_high(AllocationHeap* heap, const u32* x, const u32* y, usize n, u32* out, usize skip,
                    const TwiddleTables* tables, u32 levels) {
  assert(product_apart(out, 2 * n - skip, x, n, y, n));
  const TruncatedOperands cut = truncate_operands(x, n, y, n, skip);
  // The length left after truncation counts here, so a large skip can bring long operands down to
  // the FFT.
  if (cut.a < multiply_tuning.ntt_mul_min) {
    fft_mul_n_high(heap, cut.p, cut.q, cut.a, out, cut.skip, tables);
    return true;
  }
  return mul_in_one_transform(heap, cut, out, tables, levels);
}

bool ntt_mul_high(AllocationHeap* heap, const u32* x, usize a, const u32* y, usize b, u32* out,
                  usize skip, const TwiddleTables* tables, u32 levels) {
  assert(product_apart(out, a + b - skip, x, a, y, b));
  if (skip == 0) return ntt_mul(heap, x, a, y, b, out, tables, levels);
  const TruncatedOperands cut = truncate_operands(x, a, y, b, skip);
  // Equal lengths may still go to the FFT inside ntt_mul_n_high. Unequal ones get no such test
  // here; only the pieces of mul_unbalanced do.
  if (cut.a == cut.b)
    return ntt_mul_n_high(heap, cut.p, cut.q, cut.a, out, cut.skip, tables, levels);
  return cut.a <= max_length_ratio * cut.b || whole_fits_a_piece_transform(cut)
             ? mul_in_one_transform(heap, cut, out, tables, levels)
             : mul_unbalanced(heap, cut, out, tables, levels);
}

u64 ntt_cyclic_words(u64 words) { return ntt_params_lookup(words).capacity(); }

bool ntt_mul_cyclic(AllocationHeap* heap, const u32* x, usize a, const u32* y, usize b, u32* out,
                    u64 words, const TwiddleTables* tables, u32 levels) {
  const NttParams params = ntt_params_lookup(words);
  const usize m = usize(params.capacity());
  const ScratchArray<u32> x_folded(heap, a > m ? m : 0);
  const ScratchArray<u32> y_folded(heap, b > m ? m : 0);
  if (a > m) {
    // B^m is 1 modulo B^m - 1, so word m + i weighs as much as word i: with m = 8 and a = 11,
    // words 8 to 10 fold onto words 0 to 2. The core accepts at most m words.
    words_fold_cyclic(x, a, m, x_folded);
    x = x_folded;
    a = m;
  }
  if (b > m) {
    words_fold_cyclic(y, b, m, y_folded);
    y = y_folded;
    b = m;
  }
  return ntt_mul_cyclic_core(heap, x, a, y, b, out, tables, params, levels);
}

bool fft_mul_high(AllocationHeap* heap, const u32* x, usize a, const u32* y, usize b, u32* out,
                  usize skip, const TwiddleTables* tables) {
  assert(product_apart(out, a + b - skip, x, a, y, b));
  const TruncatedOperands cut = truncate_operands(x, a, y, b, skip);
  if (skip == 0 || cut.a > max_length_ratio * cut.b) {
    keep_high_words(heap, cut.a + cut.b, out, cut.skip, [&](u32* product) {
      fft_mul(heap, cut.p, cut.a, cut.q, cut.b, product, tables);
    });
  } else if (cut.a == cut.b) {
    fft_mul_n_high(heap, cut.p, cut.q, cut.a, out, cut.skip, tables);
  } else {
    const FftShape shape = fft_choose_length(word_bits / 2 * (u64{cut.a} + cut.b));
    // The only path here that can return false. It runs with levels 0, as this function is given
    // none.
    if (!twiddles_cover(tables, shape.code)) return mul_in_one_transform(heap, cut, out, tables, 0);
    fft_mul_core_high(heap, cut.p, cut.a, cut.q, cut.b, out, cut.skip, tables, shape);
  }
  return true;
}

}  // namespace vandrelith
