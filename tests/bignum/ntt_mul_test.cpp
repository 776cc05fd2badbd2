// The products of the number-theoretic transform, in RAM and from swap files, each in a heap of
// just its estimate, the operands and the bookkeeping.

#include "bignum/ntt_mul.h"

#include <algorithm>

#include "bignum/fft_mul.h"
#include "bignum/ntt_core.h"
#include "bignum/ntt_swap.h"
#include "platform/build.h"
#include "support/harness.h"
#include "support/products.h"
#include "transforms/ntt/memory.h"
#include "words/fold.h"
#include "words/words.h"

namespace vandrelith {
namespace {

constexpr u64 cut_in = multiply_tuning.ntt_mul_min;

struct NttMul : testing::Test {
  NttMul() { twiddles_init(by_build(12000, 1000)); }
  ~NttMul() override { twiddles_free(); }
};

// A heap for an a-word times b-word product in RAM at these thread levels. The FFT takes the
// products that are, or that truncation makes, shorter than the cut-in. One of unequal lengths in
// pieces also keeps the words of a piece aside.
u64 ram_budget(usize a, usize b, u32 levels) {
  const usize shorter = std::min(a, b);
  const u64 by_fft = fft_mul_memory(std::min<u64>(shorter, cut_in - 1));
  if (shorter < cut_in) return by_fft;
  return std::max(
      by_fft, ntt_mul_memory_max(u64{a} + b, levels) + sizeof(u32) * shorter + heap_block_overhead);
}

Multiplier square_at(u32 levels) {
  return [levels](WordSpan x, WordSpan, u32* out, usize skip) {
    TestHeap heap(ram_budget(x.size(), x.size(), levels));
    ASSERT_TRUE(ntt_square_high(heap, x.data(), x.size(), out, skip, twiddle_tables, levels));
  };
}

Multiplier mul_at(u32 levels) {
  return [levels](WordSpan a, WordSpan b, u32* out, usize skip) {
    // A whole balanced product in the NTT's range is one transform, of exactly its estimate.
    const bool balanced = skip == 0 && a.size() == b.size() && a.size() >= cut_in;
    TestHeap heap(balanced ? ntt_mul_memory(2 * u64{a.size()}, levels)
                           : ram_budget(a.size(), b.size(), levels));
    const bool sound =
        a.size() == b.size()
            ? ntt_mul_n_high(heap, a.data(), b.data(), a.size(), out, skip, twiddle_tables, levels)
            : ntt_mul_high(heap, a.data(), a.size(), b.data(), b.size(), out, skip, twiddle_tables,
                           levels);
    ASSERT_TRUE(sound);
  };
}

TEST_F(NttMul, EitherSideOfTheCutIn) {
  if (!is_64_bit) GTEST_SKIP() << "too long under emulation; the cores are tested below";
  for (const usize n : {cut_in - 1, cut_in, cut_in + 1}) {
    for (u32 levels = 0; levels <= (n == cut_in ? 3 : 0); ++levels) {
      SCOPED_TRACE(testing::Message() << "levels " << levels);
      expect_squares(square_at(levels), n, {1, n - 1, n + 7, 2 * n - 3}, all_patterns,
                     ntt_truncation_slack);
      expect_products(mul_at(levels), n, n, {1, n, 2 * n - 1}, all_patterns, ntt_truncation_slack);
    }
  }
  expect_products(mul_at(0), cut_in - 1, 3 * cut_in);
}

// Up to four times the shorter length, one transform; beyond it, pieces of the shorter length,
// the top one short and the lowest one truncated.
TEST_F(NttMul, UnequalLengths) {
  if (!is_64_bit) GTEST_SKIP() << "too long under emulation; the cores are tested below";
  const usize e = cut_in;
  for (const usize longer : {e + 1, 4 * e - 1, 4 * e, 4 * e + 30, 9 * e / 2, 5 * e}) {
    expect_products(mul_at(0), longer, e, {1, e - 1, e + 2, longer + e - 2}, all_patterns,
                    ntt_truncation_slack);
    expect_products(mul_at(0), e, longer, {}, {{Pattern::ones}});
  }
}

// The truncated FFT product of unequal lengths, and its hand-over to the NTT when the twiddle
// tables do not reach its length.
TEST_F(NttMul, TruncatedFftProductsOfUnequalLengths) {
  const auto fft_high = [](WordSpan a, WordSpan b, u32* out, usize skip) {
    ASSERT_TRUE(
        fft_mul_high(nullptr, a.data(), a.size(), b.data(), b.size(), out, skip, twiddle_tables));
  };
  expect_products(fft_high, 120, 100, {1, 99, 180, 219});  // 180 leaves out 80 and 60 words
  expect_products(fft_high, 100, 100, {50});
  expect_products(fft_high, 500, 100, {1, 150});  // more than four times as long
  twiddles_free();
  twiddles_init(1);
  expect_products(fft_high, 1500, 1000, {1, 1200, 2490}, all_patterns, ntt_truncation_slack);
  expect_products(fft_high, 50, 30, {10});  // below the first row of the NTT's tables
}

// The smallest shapes of each kind of element product, with transforms short enough for a single
// pass, long enough for the four-step, and in between; at every thread level. These also run in
// vandrelith32 under emulation.
TEST(NttCore, SmallParametersEveryForm) {
  constexpr NttParams shapes[] = {{3, 512}, {5, 48}, {6, 56}, {7, 16}, {10, 2}};
  for (const NttParams params : shapes) {
    const usize capacity = params.capacity();
    for (u32 levels = 0; levels <= 3; ++levels) {
      SCOPED_TRACE(testing::Message() << "k " << params.k << ", levels " << levels);
      const auto core = [&](WordSpan a, WordSpan b, u32* out, usize skip) {
        const bool sound =
            a.data() == b.data()
                ? ntt_square_core(nullptr, a.data(), a.size(), out, skip, nullptr, params, levels)
                : ntt_mul_core(nullptr, a.data(), a.size(), b.data(), b.size(), out, skip, nullptr,
                               params, levels);
        ASSERT_TRUE(sound);
      };
      expect_squares(core, capacity / 2, {1, capacity / 4, capacity / 2 + 1, capacity - 2},
                     all_patterns, ntt_truncation_slack);
      expect_products(core, capacity - capacity / 3, capacity / 3, {1, capacity / 3 + 1},
                      all_patterns, ntt_truncation_slack);
      expect_products(core, 1, capacity - 1, {capacity - 2}, {{Pattern::runs}},
                      ntt_truncation_slack);
    }
  }
}

// From disk, in a heap of the form's own estimate.
struct SwapCase {
  Words x, y;  // y is empty for a square
  usize skip;
};

void expect_from_disk(const SwapCase& c, u32 levels) {
  const bool squaring = c.y.empty();
  const WordSpan y = squaring ? WordSpan(c.x) : WordSpan(c.y);
  const usize a = c.x.size(), b = y.size();
  SCOPED_TRACE(testing::Message() << a << " x " << b << " from " << c.skip << ", levels "
                                  << levels);
  const TestDirectory directory;
  SwapFileSet x_set, y_set;
  swap_set_create_and_write(nullptr, &x_set, nullptr, c.x.data(), a);
  swap_set_create_and_write(nullptr, &y_set, nullptr, y.data(), b);
  for (const bool small : {false, true}) {
    const u64 budget = squaring ? (small ? ntt_square_swap_small_memory : ntt_square_swap_memory)(
                                      a, c.skip, levels)
                       : small ? ntt_mul_swap_small_memory(a, b, c.skip, levels)
                               : ntt_mul_swap_memory(a, b, c.skip, levels);
    SwapFileSet out;
    swap_set_create(nullptr, &out, nullptr, a + b - c.skip);
    u64 length = ~u64{0};
    {
      TestHeap heap(budget);
      const bool sound =
          squaring ? (small ? ntt_square_swap_small : ntt_square_swap)(
                         heap, x_set, a, out, &length, c.skip, twiddle_tables, levels)
                   : (small ? ntt_mul_swap_small : ntt_mul_swap)(
                         heap, x_set, a, y_set, b, out, &length, c.skip, twiddle_tables, levels);
      EXPECT_TRUE(sound) << "small " << small;
    }
    Words high(a + b - c.skip);
    swap_set_read_prefix(&out, high.data(), high.size());
    if (c.skip == 0) {
      EXPECT_TRUE(is_product(c.x, y, high)) << "small " << small;
    } else {
      EXPECT_TRUE(is_high_part(reference_product(c.x, y), c.skip, high, ntt_truncation_slack))
          << "small " << small;
    }
    EXPECT_EQ(length, words_significant(high.data(), high.size())) << "small " << small;
    swap_set_destroy(&out);
  }
  swap_set_destroy(&x_set);
  swap_set_destroy(&y_set);
}

// x = B^h, and the same plus a multiple of B^h + 1: both are -1 modulo B^h + 1.
Words minus_one_modulo(usize h, bool plus_multiple) {
  Words x(h + 1);
  x[h] = 1;
  if (!plus_multiple) return x;
  Words modulus(h + 1);
  modulus[0] = modulus[h] = 1;
  Words multiple = reference_product(modulus, make_operand(h - 1, Pattern::runs));
  u64 carry = 0;
  for (usize i = 0; i < multiple.size(); ++i, carry >>= 32) {
    carry += u64{multiple[i]} + (i < x.size() ? x[i] : 0);
    multiple[i] = u32(carry);
  }
  while (multiple.back() == 0) multiple.pop_back();
  return multiple;
}

// Its square, and its product with another such, have a zero top word.
Words short_topped(usize n) {
  Words x = make_operand(n);
  x.back() = 1;
  return x;
}

TEST_F(NttMul, EveryFormFromDisk) {
  const usize s = 700;
  const std::vector<SwapCase> cases = {
      {make_operand(s, Pattern::runs), {}, 0},
      {make_operand(s, Pattern::ones), {}, 1},
      {make_operand(s), {}, s - 17},  // the small square's result no longer fits its operand
      {make_operand(s), {}, s - 16},
      {make_operand(s, Pattern::nearly_ones), {}, s + 5},
      {make_operand(s), {}, 2 * s - 2},
      {short_topped(s), {}, 0},  // a result shorter than its room
      {make_operand(s, Pattern::ones), make_operand(s, Pattern::ones), 0},
      {make_operand(s, Pattern::runs), make_operand(s / 3, Pattern::runs), 0},
      {make_operand(s / 4 + 1), make_operand(s), s / 4 + 3},
      {make_operand(s), make_operand(s - 1), 2 * s - 3},
      {short_topped(s), short_topped(s / 2), 1},
  };
  for (const SwapCase& c : cases) ASSERT_NO_FATAL_FAILURE(expect_from_disk(c, 0));
}

// The folded product meets residues -1 modulo B^h + 1 in either operand or in both.
TEST_F(NttMul, FoldedProductOfResiduesMinusOne) {
  const usize words = 500;
  const usize h = ntt_params_lookup(2 * words).capacity() / 4;
  const Words random = make_operand(words);
  const Words special[] = {minus_one_modulo(h, false), minus_one_modulo(h, true)};
  for (const Words& x : special) {
    ASSERT_NO_FATAL_FAILURE(expect_from_disk({x, random, 0}, 0));
    ASSERT_NO_FATAL_FAILURE(expect_from_disk({random, x, 3}, 0));
    for (const Words& y : special) ASSERT_NO_FATAL_FAILURE(expect_from_disk({x, y, 0}, 0));
  }
}

// The cyclic product is the whole one folded modulo B^m - 1: for operands within m words and for
// longer ones, which are folded first, with coefficients as large as they come, at every thread
// level, in a heap of the transform's estimate and the folds.
TEST_F(NttMul, CyclicProductIsTheWholeOneFolded) {
  const usize words = by_build(2000, 300);
  const usize m = usize(ntt_cyclic_words(words));
  ASSERT_GE(m, words);
  const std::pair<Words, Words> cases[] = {
      {make_operand(m / 2, Pattern::runs), make_operand(m / 3)},
      {make_operand(m, Pattern::ones), make_operand(m, Pattern::ones)},
      {make_operand(2 * m + 5), make_operand(m - 1, Pattern::nearly_ones)},
      {make_operand(3 * m, Pattern::ones), make_operand(2 * m + 1, Pattern::runs)},
  };
  for (const auto& [x, y] : cases) {
    const Words whole = reference_product(x, y);
    GuardedWords expected(m);
    words_fold_cyclic(whole.data(), whole.size(), m, expected);
    for (u32 levels = 0; levels <= 2; ++levels) {
      TestHeap heap(ntt_mul_memory(words, levels) + 2 * m * sizeof(u32) + 4 * heap_block_overhead);
      GuardedWords product(m);
      ASSERT_TRUE(ntt_mul_cyclic(heap, x.data(), x.size(), y.data(), y.size(), product, words,
                                 twiddle_tables, levels));
      EXPECT_EQ(without_all_ones(product.words()), without_all_ones(expected.words()))
          << x.size() << " x " << y.size() << " words, levels " << levels;
    }
  }
}

// Large enough for every thread split of the transforms and of the element products.
TEST_F(NttMul, ThreadsGiveTheSameWordsAtEveryLevel) {
  const usize n = by_build(60'000, 3'000);
  const Words x = make_operand(n, Pattern::runs), y = make_operand(n + 1000, Pattern::runs);
  for (u32 levels = 0; levels <= 3; ++levels) {
    if (is_64_bit) {
      GuardedWords square(2 * n), product(2 * n + 1000);
      square_at(levels)(x, x, square, 0);
      mul_at(levels)(x, y, product, 0);
      EXPECT_TRUE(is_product(x, x, square.span())) << levels;
      EXPECT_TRUE(is_product(x, y, product.span())) << levels;
    }
    ASSERT_NO_FATAL_FAILURE(expect_from_disk({x, {}, 0}, levels));
    ASSERT_NO_FATAL_FAILURE(expect_from_disk({x, y, 0}, levels));
  }
}

}  // namespace
}  // namespace vandrelith
