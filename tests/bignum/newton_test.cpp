// The iterations are held to identities that are evaluated without any cut.

#include "bignum/newton.h"

#include <array>
#include <cmath>

#include "bignum/agm.h"
#include "bignum/progress.h"
#include "platform/build.h"
#include "support/harness.h"
#include "support/products.h"
#include "transforms/fft/twiddles.h"

namespace vandrelith {
namespace {

using testing::HasSubstr;

constexpr u64 exact = u64{1} << 40;

// In the 64-bit build the largest reaches the products from disk.
constexpr u64 largest = by_build(26000, 1000);

struct Newton : testing::Test {
  const TestDirectory directory;
  TestHeap heap{400 * largest};

  Newton() { twiddles_init(4 * largest); }
  ~Newton() override {
    twiddles_free();
    EXPECT_EQ(directory.file_count(), 0u);
  }

  BigFloat make_float(u64 length, Pattern pattern, i64 exponent) {
    const BigFloat x = {true, exponent, bigint_allocate(heap, length)};
    std::ranges::copy(make_operand(length, pattern), x.mantissa.words);
    return x;
  }

  // |x - y| < |y| / B^p, for a y of top word 1 or more; releases both.
  void expect_agreement(BigFloat x, BigFloat y, u64 p) {
    bigfloat_sub_inplace(heap, &x, &y, exact);
    if (!bigfloat_is_zero(x)) {
      EXPECT_LT(bigfloat_top(x), bigfloat_top(y) - i64(p)) << "p = " << p;
    }
    bigfloat_release(&x, &y);
  }

  // x y^power = 1 to p words; releases y.
  void expect_root(BigFloat* x, BigFloat y, int power, u64 p) {
    EXPECT_LE(y.mantissa.length, p + 7);
    BigFloat one;
    bigfloat_set_u64(heap, &one, 1);
    if (power == 2) bigfloat_square_inplace(heap, &y, exact, 0);
    bigfloat_mul_inplace(heap, &y, x, exact, 0);
    expect_agreement(y, one, p);
  }

  void expect_all_forms(u64 p, Pattern pattern, i64 exponent) {
    BigFloat x = make_float(p + 3, pattern, exponent), y;
    bigfloat_invsqrt(heap, &x, &y, p, 1, false);
    expect_root(&x, y, 2, p);
    bigfloat_invsqrt_swap(heap, &x, &y, p, 0, 2, false);
    expect_root(&x, y, 2, p);

    x.sign = exponent % 2 == 0;
    for (const auto invert : {bigfloat_reciprocal_inplace, bigfloat_reciprocal_inplace_swap}) {
      bigfloat_copy(heap, &x, &y);
      invert(heap, &y, p, 1, false);
      expect_root(&x, y, 1, p);
    }
    bigfloat_release(&x);
  }
};

TEST_F(Newton, SmallPrecisionsOnAwkwardOperands) {
  for (u64 p = 1; p <= 40; ++p) {
    for (const Pattern pattern : all_patterns) expect_all_forms(p, pattern, i64(p % 7) - 5);
  }
}

TEST_F(Newton, SwappingLevels) {
  expect_all_forms(largest, Pattern::runs, -7);
  if (is_64_bit) expect_all_forms(4000, Pattern::ones, 2);
}

TEST_F(Newton, InverseRootsOfWords) {
  for (const u32 n : {1u, 2u, 10005u, 0xffffffffu}) {
    BigFloat x, y;
    bigfloat_set_u64(heap, &x, n);
    for (const u64 p : {u64{1}, u64{2}, u64{3}, u64{50}, largest}) {
      invsqrt_u32(heap, n, &y, p, 1, false);
      expect_root(&x, y, 2, p);
      output_of([&] { invsqrt_u32_swap(heap, n, &y, p, 1); });
      expect_root(&x, y, 2, p);
    }
    bigfloat_release(&x);
  }
}

// Each swapping form marks a level that waits with '0', and with ':' the level where it hands over
// to the RAM routine; the float root hands over without a mark. The reciprocal and the float root
// swap at their top two levels, the integer root at its top only. The first line reports the level
// of 1 word with every level above it waiting, the last one the level of half the words.
TEST_F(Newton, ShowsTheLevelsThatStillWait) {
  BigFloat x = make_float(5, Pattern::random, 0), y;
  const auto reciprocal = [&](u64 p) { bigfloat_reciprocal_inplace_swap(heap, &x, p, 0, true); };
  const auto root_of_word = [&](u64 p) {
    invsqrt_u32_swap(heap, 3, &y, p, 0);
    bigfloat_release(&y);
  };
  const auto root = [&](u64 p) {
    bigfloat_invsqrt_swap(heap, &x, &y, p, 0, 0, true);
    bigfloat_release(&y);
  };
  const struct {
    std::function<void(u64)> run;
    u64 p;
    std::string first_marks;
    std::string last_count;
  } cases[] = {
      {reciprocal, 1000, "0:000000000", "4,827"},   {reciprocal, 4000, "00:0000000000", "19,276"},
      {root_of_word, 1000, "0:000000000", "4,827"}, {root_of_word, 4000, "0:00000000000", "19,276"},
      {root, 1000, "0000000000", "4,827"},
  };
  for (const auto& [run, p, first_marks, last_count] : cases) {
    progress_reset();
    const std::string shown = output_of([&] { run(p); });
    EXPECT_THAT(shown, testing::StartsWith("\rIterating: " + first_marks + "    ( 10 ) ")) << p;
    EXPECT_THAT(shown, HasSubstr("\rIterating:     ( " + last_count + " ) ")) << p;
    EXPECT_EQ(progress_line.length, 0u);
  }
  bigfloat_release(&x);
}

// M(24, 6) = 3 M(8, 2), though the two iterations share no digits on the way.
TEST_F(Newton, TheMeanIsHomogeneousAcrossModes) {
  for (const u64 p : {u64{1}, u64{30}, by_build<u64>(2100, 90)}) {
    BigFloat a, b, c, d;
    for (const auto& [x, value] : {std::pair{&a, 24}, {&b, 6}, {&c, 8}, {&d, 2}}) {
      bigfloat_set_u64(heap, x, value);
    }
    agm(heap, &a, &b, p, 0, false);
    EXPECT_THAT(output_of([&] { agm_swap(heap, &c, &d, p, 1); }),
                HasSubstr("\rAGM Iteration:  0  ( 10 )"));
    i64 exponent;
    const double top = bigfloat_to_double(heap, &a, &exponent);
    EXPECT_NEAR(std::ldexp(top, 32 * int(exponent)), 13.4581714817, 1e-9);
    bigfloat_mul_u32_inplace(heap, &c, 3, exact);
    bigfloat_mul_u32_inplace(heap, &d, 3, exact);
    expect_agreement(a, d, p);
    expect_agreement(b, c, p);
  }
}

// pi / (2 M(1, 4/s)) = ln(s) (1 + O(1/s^2)), so for s = 2^n every n M(1, 2^(2 - n)) is
// pi / (2 ln 2) to about 2n bits. Means of pairs that no scaling relates then check each other to
// the last word, and one that stops too early or cuts too much cannot pass. In the 64-bit build the
// larger swapping mean multiplies on disk.
TEST_F(Newton, MeansOfUnrelatedPairsMeetInALogarithm) {
  constexpr double pi_over_2_log_2 = 2.266180070913597;
  for (const u64 p : {u64{20}, by_build<u64>(12100, 90)}) {
    const u32 n = u32(16 * p + 40);
    std::array<BigFloat, 2> ram, swapped;
    for (const auto& [mean, bits] : {std::pair{&ram, n}, {&swapped, n + 3}}) {
      auto& [a, b] = *mean;
      bigfloat_set_u64(heap, &a, 1);
      bigfloat_set_u64(heap, &b, 4);
      bigfloat_mul_pow2(heap, &b, -i64{bits});
      if (mean == &ram) {
        agm(heap, &a, &b, p, 1, false);
      } else {
        // The first geometric mean lies far below the old pair's difference.
        EXPECT_THAT(output_of([&] { agm_swap(heap, &a, &b, p, 1); }),
                    HasSubstr("\rAGM Iteration:  0  ( -"));
      }
      bigfloat_mul_u32_inplace(heap, &a, bits, exact);
      bigfloat_mul_u32_inplace(heap, &b, bits, exact);
    }
    i64 exponent;
    const double top = bigfloat_to_double(heap, &ram[0], &exponent);
    EXPECT_NEAR(std::ldexp(top, 32 * int(exponent)), pi_over_2_log_2, 1e-9);
    expect_agreement(ram[0], swapped[1], p);
    expect_agreement(ram[1], swapped[0], p);
  }
}

TEST_F(Newton, TheMeanOfEqualNumbersEnds) {
  BigFloat a, b;
  bigfloat_set_u64(heap, &a, 4);
  bigfloat_set_u64(heap, &b, 4);
  agm(heap, &a, &b, 10, 0, false);
  EXPECT_EQ(a.mantissa.words[0], 4u);
  expect_agreement(a, b, 10);
}

TEST(Progress, TheTrailIsPlainTextAndPopsStayBalancedBeyondItsCapacity) {
  progress_reset();
  progress_push_percent(1, 3);
  progress_push_char('s');
  EXPECT_EQ(output_of([] {
              progress_print_throttled("Summing: ", 1234);
              progress_print_throttled("too soon", 0);
            }),
            "\rSumming: 33%s    ( 1,234 )" + std::string(36, ' '));

  while (progress_line.length < 60) progress_push_char('-');
  progress_push_percent(0, 1);
  EXPECT_THAT(output_of([] { progress_print("Cut: "); }), testing::EndsWith("--0%"));
  EXPECT_EQ(progress_pop_char(), '\0');
  EXPECT_EQ(progress_pop_char(), '%');
}

}  // namespace
}  // namespace vandrelith
