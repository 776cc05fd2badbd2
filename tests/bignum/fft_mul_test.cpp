// The FFT products at the table's shorter lengths, full and one word over, at every point width and
// balance, unequal, truncated and modulo B^m + 1, in heaps of just their estimate; tables that only
// grow; and the length table, whose widths keep every product clear of wrong rounding.

#include "bignum/fft_mul.h"

#include <algorithm>
#include <functional>

#include "platform/build.h"
#include "support/harness.h"
#include "support/products.h"
#include "transforms/fft/points.h"
#include "transforms/ntt/pointwise_plan.h"
#include "transforms/ntt/ring.h"
#include "words/small_mul.h"

namespace vandrelith {
namespace {

constexpr u64 heap_bookkeeping = 512;

struct FftMul : testing::Test {
  FftMul() { twiddles_init(by_build(12000, 1000)); }
  ~FftMul() override { twiddles_free(); }
};

// Each runs in a heap of just the estimate for the shorter operand.
void square(WordSpan x, WordSpan, u32* out, usize skip) {
  TestHeap heap(fft_mul_memory(std::max<u64>(x.size(), multiply_tuning.fft_mul_min)) +
                heap_bookkeeping);
  fft_square_high(heap, x.data(), x.size(), out, skip, twiddle_tables);
}

void mul_n(WordSpan a, WordSpan b, u32* out, usize skip) {
  TestHeap heap(fft_mul_memory(a.size()) + heap_bookkeeping);
  fft_mul_n_high(heap, a.data(), b.data(), a.size(), out, skip, twiddle_tables);
}

void mul(WordSpan a, WordSpan b, u32* out, usize) {
  TestHeap heap(fft_mul_memory(std::min(a.size(), b.size())) + heap_bookkeeping);
  fft_mul(heap, a.data(), a.size(), b.data(), b.size(), out, twiddle_tables);
}

TEST_F(FftMul, EveryLengthFullAndOneWordOver) {
  for (const FftShape row : fft_length_table) {
    const usize full = row.capacity() / 64;
    if (full > by_build(12000u, 700u)) break;
    for (const usize n : {full, full + 1}) {
      expect_squares(square, n);
      expect_products(mul_n, n, n);
    }
  }
}

// From one word against all the others to equal halves, each filling the transform.
TEST_F(FftMul, EveryWidthAtEveryBalance) {
  for (u32 width = points_min_width; width <= points_max_width; ++width) {
    const FftShape shape = {fft_min_code, width};
    const auto core = [shape](WordSpan a, WordSpan b, u32* out, usize) {
      fft_mul_core(nullptr, a.data(), a.size(), b.data(), b.size(), out, twiddle_tables, shape);
    };
    const usize words = shape.capacity() / 32;
    for (usize n = 1; n <= words / 2; n += by_build(1, 4)) expect_products(core, n, words - n);
  }
}

// A product a little past a length's capacity comes from a shorter length and a second residue:
// at the top of each pair's reach, where the multiple of the first modulus is largest, and two
// words past it, where the next pair or the one transform takes over; squared and multiplied, whole
// and truncated, in heaps of their estimate; and with the longer operand as long as the first
// modulus, and a word longer, which it refuses.
TEST_F(FftMul, ResiduePairsHoldAllTheyClaim) {
  usize pairs = 0;
  for (const FftShape row : fft_length_table) {
    const std::vector<FftResiduePair> reach = fft_residue_pairs(row);
    ASSERT_TRUE(std::ranges::is_sorted(reach, std::less_equal{}, &FftResiduePair::bits));
    for (const auto [first, bits] : reach) {
      const usize words = bits / 32, m = first / 32;
      if (words > by_build(24000u, 1400u)) break;
      if (words / 2 < multiply_tuning.fft_mul_min) continue;
      ++pairs;
      for (const usize n : {words / 2, words / 2 + 1}) {
        expect_squares(square, n, {1, n});
        expect_products(mul_n, n, n, {n - 1});
      }
      const auto core = [row](WordSpan a, WordSpan b, u32* out, usize) {
        fft_mul_core(nullptr, a.data(), a.size(), b.data(), b.size(), out, twiddle_tables, row);
      };
      expect_products(core, m, words - m);
      expect_products(core, m + 1, words - m - 1);
    }
  }
  EXPECT_GE(pairs, by_build(50u, 20u));
}

// The residues in their one awkward form, 2^M or 2^T, and r1 = -1 modulo 2^T + 1, at the first pair
// of each length: (2^(M/2))^2 = 2^M; 2^T + 2 = 1 and 2^(M - T) = 2^T modulo 2^T + 1; and
// 2 * (2^M - 2^(T - 1) - 1), whose second factor fills every bit of the first modulus.
TEST_F(FftMul, ResiduePairsTakeEveryNormalForm) {
  const auto power = [](usize words, u64 bit, u32 plus = 0) {
    Words x(words);
    x[bit / 32] = u32{1} << bit % 32;
    x[0] += plus;
    return x;
  };
  usize tried = 0;
  for (const FftShape row : fft_length_table) {
    const std::vector<FftResiduePair> reach = fft_residue_pairs(row);
    if (reach.empty() || reach[0].bits > 32 * u64{by_build(24000u, 1400u)}) continue;
    const u64 big_m = reach[0].first, big_t = reach[0].bits - big_m;
    const usize m = big_m / 32, t = big_t / 32;
    if (t < 2) continue;
    Words nearly_full(m, ~u32{0});
    nearly_full[(big_t - 1) / 32] ^= u32{1} << (big_t - 1) % 32;
    const std::pair<Words, Words> cases[] = {
        {power(m / 2 + 1, big_m / 2), power(m / 2 + 1, big_m / 2)},
        {power(t + 1, big_t, 2), power(m - t + 1, big_m - big_t)},
        {Words{2}, nearly_full},
    };
    for (const auto& [a, b] : cases) {
      GuardedWords out(a.size() + b.size());
      fft_mul_core(nullptr, a.data(), a.size(), b.data(), b.size(), out, twiddle_tables, row);
      EXPECT_TRUE(is_product(a, b, out.span()))
          << row.length() << ": " << a.size() << " x " << b.size();
    }
    ++tried;
  }
  EXPECT_GE(tried, by_build(10u, 5u));
}

TEST_F(FftMul, UnequalLengths) {
  const usize m = multiply_tuning.fft_mul_min;
  for (const usize longer : {m, m + 4, m + 30, 2 * m, 2 * m + 1, 7 * m - 1}) {
    expect_products(mul, longer, m);
    expect_products(mul, m - 1, longer);
  }
  expect_products(mul, 3 * m, 8 * m);  // a short top piece that is still in the FFT's range
}

TEST_F(FftMul, HighWords) {
  const std::vector<usize> skips = {1, 119, 120, 121, 200, 239};
  expect_squares(square, 120, skips);
  expect_products(mul_n, 120, 120, skips);

  const Words x = make_operand(300);
  const WordSpan top = WordSpan(x).last(150);
  GuardedWords out(150);
  square(x, x, out, 450);
  EXPECT_TRUE(is_high_part(reference_product(top, top), 150, out.span(), 0));
}

// Modulo B^m + 1 the element product is the whole product reduced: for operands within m words and
// longer ones, of all ones, in a heap of its scratch and one element.
TEST_F(FftMul, NegacyclicProductIsTheWholeOneReduced) {
  for (const usize words : {usize{multiply_tuning.fft_mul_min}, usize{by_build(900, 300)}}) {
    const usize m = usize(fft_negacyclic_words(words));
    ASSERT_GE(m, words);
    const std::pair<Words, Words> cases[] = {
        {make_operand(m, Pattern::ones), make_operand(m, Pattern::ones)},
        {make_operand(m / 2, Pattern::runs), make_operand(m + 3)},
        {make_operand(3 * m + 1, Pattern::ones), make_operand(2 * m, Pattern::nearly_ones)},
    };
    for (const auto& [a, b] : cases) {
      const Words whole = reference_product(a, b);
      GuardedWords expected(m + 1), product(m + 1);
      ntt_reduce(whole.data(), whole.size(), m, expected);
      TestHeap heap((pointwise_mul_scratch_words(m) + m + 1) * sizeof(u32) + heap_bookkeeping);
      fft_mul_negacyclic(heap, a.data(), a.size(), b.data(), b.size(), product, words,
                         twiddle_tables);
      EXPECT_EQ(product.words(), expected.words()) << a.size() << " x " << b.size();
    }
  }
}

TEST_F(FftMul, TablesOnlyGrowAndAreNeverOverrun) {
  twiddles_free();
  for (const u64 n : {1, 30, 60, 10, 400}) {
    twiddles_init(n);
    EXPECT_GE(twiddle_tables->max_code, fft_choose_length(32 * n).code);
    expect_products(mul_n, 120, 120);
    expect_squares(square, 150);
  }
  twiddles_init(1);
  EXPECT_EQ(twiddle_tables->max_code, fft_choose_length(32 * 400).code);
}

// Rows with L * 4^b above 2^50 give wrong words for full operands that round badly.
TEST(FftLengths, EveryWidthKeepsItsLengthClearOfWrongRounding) {
  ASSERT_EQ(fft_length_table.size(), by_build(48u, 45u));
  u32 code = fft_min_code;
  for (const FftShape row : fft_length_table) {
    EXPECT_EQ(row.code, code);
    EXPECT_LE(row.length() << 2 * row.width, u64{1} << 50) << row.length();
    code = fft_next_code(code);
  }
  const struct {
    usize row;
    u64 length, width, code, capacity;
  } telling[] = {{0, 64, 22, 24, 1408},
                 {2, 192, 21, 30, 4032},
                 {4, 384, 20, 34, 7680},
                 {fft_length_table.size() - 1, by_build<u64>(1 << 30, 402653184), by_build(9, 10),
                  by_build(120, 114), by_build<u64>(9663676416, 4026531840)}};
  for (const auto& [index, length, width, row_code, capacity] : telling) {
    const FftShape row = fft_length_table[index];
    EXPECT_EQ(row.length(), length);
    EXPECT_EQ(row.width, width) << length;
    EXPECT_EQ(row.code, row_code) << length;
    EXPECT_EQ(row.capacity(), capacity) << length;
  }
}

TEST(FftLengths, ChoiceAndEstimate) {
  const struct {
    u64 words, length, width;
  } cases[] = {{1, 64, 22},      {22, 64, 22},         {23, 128, 20},  {54, 192, 20},
               {63, 192, 21},    {64, 256, 20},        {160, 512, 20}, {161, 768, 20},
               {2000, 8192, 18}, {500000, 3145728, 14}};
  for (const auto& [words, length, width] : cases) {
    const FftShape shape = fft_choose_length(32 * words);
    EXPECT_EQ(shape.length(), length) << words;
    EXPECT_EQ(shape.width, width) << words;
  }
  const u64 m = multiply_tuning.fft_mul_min;
  EXPECT_EQ(fft_mul_memory(m - 1), small_mul_memory(m - 1));
  EXPECT_EQ(fft_mul_memory(m), by_build(4304u, 8480u));

  const u64 most = by_build<u64>(150994944, 62914560);
  EXPECT_EQ(fft_table_index(64 * most), fft_length_table.size() - 1);
  EXPECT_STOP(fft_mul_memory(most + 1), 1, "\n\nMaximum FFT size Exceeded.\n\n");
}

}  // namespace
}  // namespace vandrelith
