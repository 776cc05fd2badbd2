// The dispatch: every method's range entered from both ends, whole and truncated, at every thread
// depth, each product in a heap of just the estimate for its operand words; and the FFT in the
// NTT's range on one thread. At the NTT's threshold the estimate still holds the FFT, so there one
// thread reaches the FFT and more threads the NTT.

#include "bignum/multiply.h"

#include "platform/build.h"
#include "support/harness.h"
#include "support/products.h"
#include "transforms/fft/twiddles.h"

namespace vandrelith {
namespace {

constexpr MultiplyTuning tuning = multiply_tuning;

// vandrelith32 multiplies by the NTT only from 500000 words, which take seconds each under
// emulation; its NTT products are tested at small parameters with the transform.
constexpr bool ntt_affordable = is_64_bit;

struct Multiply : testing::Test {
  Multiply() {
    twiddles_init(ntt_affordable ? tuning.ntt_mul_min * u64{5} : tuning.fft_mul_min * 5);
  }
  ~Multiply() override { twiddles_free(); }
};

u64 estimate(usize a, usize b, u32 levels) { return mul_memory((u64{a} + b + 1) / 2, levels); }

Multiplier square_at(u32 levels) {
  return [levels](WordSpan x, WordSpan, u32* out, usize skip) {
    TestHeap heap(estimate(x.size(), x.size(), levels));
    ASSERT_TRUE(square_high(heap, x.data(), x.size(), out, skip, levels));
  };
}

Multiplier product_at(u32 levels) {
  return [levels](WordSpan a, WordSpan b, u32* out, usize skip) {
    TestHeap heap(estimate(a.size(), b.size(), levels));
    const bool sound =
        a.size() == b.size()
            ? mul_n_high(heap, a.data(), b.data(), a.size(), out, skip, levels)
            : mul_high(heap, a.data(), a.size(), b.data(), b.size(), out, skip, levels);
    ASSERT_TRUE(sound);
  };
}

// Low, middle and top words, and a window of one word.
std::vector<usize> skips_of(usize a, usize b) { return {1, b, a, a + b - 1}; }

// Each threshold's last size below and first size in, as the square's length or the shorter length.
// Longer operands stay within one transform of the shorter, or need several.
void expect_both_sides(std::span<const Pattern> patterns, u32 square_min, u32 mul_min, u32 levels,
                       u32 slack = truncation_slack) {
  for (const usize n : {square_min - 1, square_min}) {
    expect_squares(square_at(levels), n, skips_of(n, n), patterns, slack);
  }
  for (const usize b : {mul_min - 1, mul_min}) {
    SCOPED_TRACE(b);
    for (const usize a : {b, b + 1, 3 * b + 5, 9 * b / 2}) {
      expect_products(product_at(levels), a, b, skips_of(a, b), patterns, slack);
    }
    expect_products(product_at(levels), 1, b, skips_of(b, 1), patterns, slack);
  }
}

constexpr Pattern awkward[] = {Pattern::runs, Pattern::nearly_ones};
constexpr Pattern plain[] = {Pattern::random, Pattern::ones};

TEST_F(Multiply, EveryThresholdFromBothSides) {
  for (const std::span<const Pattern> patterns : {std::span(awkward), std::span(plain)}) {
    expect_both_sides(patterns, tuning.karatsuba_square_min, tuning.karatsuba_mul_min, 0);
    expect_both_sides(patterns, tuning.fft_square_min, tuning.fft_mul_min, 0);
  }
}

// Only the NTT splits over threads.
TEST_F(Multiply, ThreadsAgreeAtTheNttThresholds) {
  if (!ntt_affordable) GTEST_SKIP();
  for (u32 levels = 0; levels <= 3; ++levels) {
    SCOPED_TRACE(levels);
    expect_both_sides(levels % 2 == 0 ? std::span(awkward) : std::span(plain),
                      tuning.ntt_square_min, tuning.ntt_mul_min, levels, ntt_truncation_slack);
  }
}

// On one thread a product in the NTT's range goes to the FFT wherever the heap has the room that
// fft_room_needed names; in a heap of exactly that room, all that the FFT allocates must fit. The
// room is tight for squares and equal lengths, generous for unequal ones. Threads, and lengths
// beyond the tables or beyond the FFT itself, leave a product to the NTT.
TEST_F(Multiply, TheFftFitsTheRoomThatItAsksFor) {
  if (!ntt_affordable) GTEST_SKIP();
  const usize n = tuning.ntt_mul_min;
  const auto in_fft_room = [](WordSpan a, WordSpan b, u32* out, usize skip) {
    const bool square = a.data() == b.data();
    const u64 room = fft_room_needed(a.size(), square ? 0 : b.size(), 0);
    ASSERT_NE(room, 0u);
    TestHeap heap(room);
    const bool sound = square ? square_high(heap, a.data(), a.size(), out, skip, 0)
                       : a.size() == b.size()
                           ? mul_n_high(heap, a.data(), b.data(), a.size(), out, skip, 0)
                           : mul_high(heap, a.data(), a.size(), b.data(), b.size(), out, skip, 0);
    ASSERT_TRUE(sound);
  };
  for (const usize length : {n, 4 * n + 3}) {
    expect_squares(in_fft_room, length, skips_of(length, length), awkward);
  }
  // One transform, the same with words left out, and pieces.
  for (const usize a : {n, n + 1, 3 * n + 5, 9 * n / 2}) {
    expect_products(in_fft_room, a, n, skips_of(a, n), plain);
  }
  EXPECT_EQ(fft_room_needed(n, n, 1), 0u);
  EXPECT_EQ(fft_room_needed(10 * n, 10 * n, 0), 0u);
  EXPECT_EQ(fft_room_needed(u64{1} << 32, 0, 0), 0u);
  EXPECT_EQ(fft_room_needed(u64{1} << 32, n, 0), 0u);
}

// Lengths beyond the tables build their own, or, for a truncated product of unequal lengths, go to
// the NTT.
TEST(MultiplyBeyondTheTables, ProductsStayExact) {
  const usize m = tuning.fft_mul_min;
  twiddles_init(m);
  for (const usize a : {m + 1, 3 * m + 5, 4 * m}) {
    expect_products(product_at(0), a, m, skips_of(a, m), awkward, ntt_truncation_slack);
  }
  expect_squares(square_at(0), 3 * m, skips_of(3 * m, 3 * m), awkward);
  twiddles_free();
}

TEST(MultiplyWords, GivesTheLengthWithoutLeadingZeros) {
  const Words x = make_operand(70, Pattern::ones);
  Words out(140 + 1, 7);
  EXPECT_EQ(mul_words_retry(nullptr, x.data(), 70, x.data(), 70, out.data(), 0), 140u);
  EXPECT_TRUE(is_product(x, x, WordSpan(out).first(140)));
  EXPECT_EQ(out[140], 7u);

  const u32 one = 1;
  EXPECT_EQ(mul_words_retry(nullptr, x.data(), 70, &one, 1, out.data(), 0), 70u);
  EXPECT_EQ(mul_words_retry(nullptr, x.data(), 0, &one, 1, out.data(), 0), 0u);
  EXPECT_EQ(out[0], 0u);
}

}  // namespace
}  // namespace vandrelith
