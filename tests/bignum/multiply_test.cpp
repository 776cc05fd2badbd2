// The dispatch: every method's range entered from both ends, whole and truncated, at every thread
// depth, each product in a heap of just the estimate for its operand words; and the FFT in the
// NTT's range on one thread. At the NTT's threshold the estimate still holds the FFT, so there one
// thread reaches the FFT and more threads the NTT.

#include "bignum/multiply.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "bignum/fft_mul.h"
#include "bignum/shifted_int.h"

#include "platform/build.h"
#include "support/harness.h"
#include "support/products.h"
#include "transforms/fft/twiddles.h"
#include "words/words.h"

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
  // The last also takes the length below and a second residue, where the room is tightest.
  usize residue_pair = 0;
  for (const FftShape row : fft_length_table) {
    const std::vector<FftResiduePair> pairs = fft_residue_pairs(row);
    if (!pairs.empty() && pairs.back().bits / 64 > n) {
      residue_pair = usize(pairs.back().bits / 64);
      break;
    }
  }
  ASSERT_NE(residue_pair, 0u);
  for (const usize length : {n, 4 * n + 3, residue_pair}) {
    expect_squares(in_fft_room, length, skips_of(length, length), awkward);
  }
  expect_products(in_fft_room, residue_pair, residue_pair, skips_of(residue_pair, residue_pair),
                  plain);
  // One transform, the same with words left out, and pieces.
  for (const usize a : {n, n + 1, 3 * n + 5, 9 * n / 2}) {
    expect_products(in_fft_room, a, n, skips_of(a, n), plain);
  }
  EXPECT_EQ(fft_room_needed(n, n, 1), 0u);
  EXPECT_EQ(fft_room_needed(10 * n, 10 * n, 0), 0u);
  EXPECT_EQ(fft_room_needed(u64{1} << 32, 0, 0), 0u);
  EXPECT_EQ(fft_room_needed(u64{1} << 32, n, 0), 0u);
}

// Two products by one factor share its transform where each would be an FFT, or an NTT in one
// transform, of about the same length; in a heap of just the room asked for they give what the two
// products give apart.
TEST_F(Multiply, TwoProductsByOneFactorShareItsTransform) {
  const usize m = tuning.fft_mul_min, n = tuning.ntt_mul_min;
  twiddles_init(7316);  // tables only grow
  struct Case {
    usize n1, n2, nb;
    u32 levels;
    bool shared;
  };
  std::vector<Case> cases = {
      {m, m, m, 0, true},  // one length
      {3 * m + 1, 3 * m, 3 * m, 3, true},
      {6009, 7316, 6008, 0, true},   // the second alone would take pieces
      {2204, 2687, 2201, 0, false},  // one half as long again costs more than sharing saves
      {m - 1, m, m, 0, false},       // the schoolbook's
      {m, m, m - 1, 0, false},
      {m, 0, m, 0, false},
      {m, usize{1} << 30, m, 0, false},  // pieces, beyond the FFT's longest length
  };
  if (ntt_affordable) {
    cases.push_back({n, n + 1, n, 0, true});                 // the FFT's in the NTT's range
    cases.push_back({10 * n, 10 * n + 1, 10 * n, 0, true});  // the NTT's, beyond the tables
    cases.push_back({n, n + 1, n, 1, true});                 // the NTT's on threads
    cases.push_back({3 * n, 3 * n + 100, 3 * n - 7, 3, true});
    cases.push_back({n, 3 * n, n, 1, false});  // one twice as long costs more than it saves
    cases.push_back({n, 4 * n, n, 1, false});  // the second would take pieces
    cases.push_back({n - 1, n, n, 1, false});  // the first is the FFT's
  }
  for (const auto& [n1, n2, nb, levels, shared] : cases) {
    SCOPED_TRACE(testing::Message()
                 << n1 << " and " << n2 << " by " << nb << ", levels " << levels);
    const u64 room = mul_pair_room_needed(n1, n2, nb, levels);
    EXPECT_EQ(room != 0, shared);
    if (room == 0) continue;
    const Words a1 = make_operand(n1, Pattern::ones, 1), a2 = make_operand(n2, Pattern::runs, 2);
    const Words b = make_operand(nb, Pattern::random, 3);
    Words out1(n1 + nb, 7), out2(n2 + nb, 7);
    u64 length1, length2;
    TestHeap heap(room);
    mul_words_pair(heap, b.data(), nb, a1.data(), n1, out1.data(), &length1, a2.data(), n2,
                   out2.data(), &length2, levels);
    EXPECT_TRUE(is_product(a1, b, out1));
    EXPECT_TRUE(is_product(a2, b, out2));
    EXPECT_EQ(length1, words_significant(out1.data(), out1.size()));
    EXPECT_EQ(length2, words_significant(out2.data(), out2.size()));
  }
}

// The same for shifted integers, which also need the room for both results: in every heap in which
// they share, down to the least, everything fits (a shortage would stop the program), and below it
// they decline and leave the heap as it was.
TEST_F(Multiply, ShiftedIntegersShareAFactorOnlyWithTheRoom) {
  const usize m = tuning.fft_mul_min;
  const Words y_words = make_operand(m + 2, Pattern::random, 4);
  const Words x1_words = make_operand(m + 1, Pattern::ones, 5);
  const Words x2_words = make_operand(m + 3, Pattern::runs, 6);
  const auto shifted = [](const Words& words, i64 shift) {
    return ShiftedInt{shift, words.size(), const_cast<u32*>(words.data()), nullptr, 0};
  };
  const ShiftedInt y = shifted(y_words, 5), x1 = shifted(x1_words, 2), x2 = shifted(x2_words, 3);
  const i64 limit1 = 7, limit2 = 4;  // no zeros below the first product, four below the second
  const auto shares_in = [&](u64 bytes) {
    TestHeap heap(bytes);
    const u64 free_space = heap_free_space(heap);
    ShiftedInt first{}, second = x2;  // the second product goes over its operand, as in a merge
    const bool shared =
        shiftedint_mul_pair(heap, y, x1, &first, limit1, second, &second, limit2, 0);
    EXPECT_EQ(second.words == x2.words, !shared);
    if (shared) {
      ShiftedInt apart1, apart2;
      shiftedint_mul_limited(nullptr, x1, y, &apart1, limit1, 0);
      shiftedint_mul_limited(nullptr, x2, y, &apart2, limit2, 0);
      for (const auto& [got, expected] : {std::pair{first, apart1}, std::pair{second, apart2}}) {
        EXPECT_EQ(got.shift, expected.shift);
        EXPECT_TRUE(std::ranges::equal(WordSpan(got.words, got.length),
                                       WordSpan(expected.words, expected.length)));
      }
      shiftedint_release(&first);
      shiftedint_release(&second);
      shiftedint_release(&apart1);
      shiftedint_release(&apart2);
    }
    EXPECT_EQ(heap_free_space(heap), free_space);
    return shared;
  };
  u64 low = 1024, high = 1 << 20;  // shares in `high`, not in `low`
  ASSERT_FALSE(shares_in(low));
  ASSERT_TRUE(shares_in(high));
  while (high - low > 8) {
    const u64 middle = (low + high) / 2 / 8 * 8;
    (shares_in(middle) ? high : low) = middle;
  }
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
