// The element products against the schoolbook residue at every element size up to 1800 words,
// around the modulus, with twiddle tables too short for them and with misaligned scratch; pairs of
// products by one factor against the products apart; and the sizes, transforms and scratch of the
// element product table.

#include "transforms/ntt/pointwise_plan.h"

#include <algorithm>
#include <vector>

#include "platform/build.h"
#include "support/harness.h"
#include "support/products.h"
#include "transforms/ntt/pointwise.h"

namespace vandrelith {
namespace {

// a * b modulo B^n + 1 in n + 1 words: the low half less the high half, plus the modulus if needed.
Words reference_residue(const Words& a, const Words& b) {
  const usize n = a.size();
  const Words product = reference_product(a, b);
  Words residue(n + 1);
  i64 carry = 0;
  for (usize i = 0; i < n; ++i, carry >>= 32) {
    carry += i64{product[i]} - product[n + i];
    residue[i] = static_cast<u32>(carry);
  }
  for (usize i = 0; carry < 0 && ++residue[i] == 0;) ++i;
  return residue;
}

void expect_residue(const Words& a, const Words& b, const TwiddleTables* tables) {
  const usize n = a.size();
  const bool squaring = &a == &b;
  const PointwisePlan plan = (squaring ? pointwise_plan_square : pointwise_plan_mul)(tables, n);
  const ScratchArray<u32> scratch(nullptr, plan.scratch, 16);
  GuardedWords x(n + 1);
  std::ranges::copy(a, x.data());
  if (squaring) {
    pointwise_square_element(x, scratch, plan);
  } else {
    pointwise_mul_element(x, b.data(), scratch, plan);
  }
  EXPECT_TRUE(x.words() == reference_residue(a, b)) << n << " words, squaring: " << squaring;
}

Words power_of_two(usize n, usize exponent) {
  Words words(n);
  words[exponent / 32] = u32{1} << exponent % 32;
  return words;
}

struct PointwiseElement : testing::Test {
  PointwiseElement() { twiddles_init(2000); }
  ~PointwiseElement() override { twiddles_free(); }
};

TEST_F(PointwiseElement, EverySizeGivesTheResidue) {
  for (usize n = 4; n <= by_build(1800u, 250u); n += 2) {
    if (!is_element_size(n)) continue;
    for (const Pattern pattern : all_patterns) {
      const Words a = make_operand(n, pattern, 1);
      expect_residue(a, a, twiddle_tables);
      expect_residue(a, make_operand(n, pattern, 2), twiddle_tables);
    }
  }
}

// Powers of two and their neighbours give the residues on both sides of the wrap: -2 to 2.
TEST_F(PointwiseElement, ResiduesAroundTheModulus) {
  for (const usize n : {12, 28, 76, 114}) {
    const Words root_of_minus_one = power_of_two(n, 16 * n);
    const Words minus_half = power_of_two(n, 32 * n - 1);
    Words half = minus_half;
    half[0] = 1;
    const Words values[] = {Words(n),
                            power_of_two(n, 0),
                            power_of_two(n, 1),
                            power_of_two(n, 2),
                            root_of_minus_one,
                            minus_half,
                            half,
                            Words(n, ~0u)};
    for (const Words& a : values) {
      for (const Words& b : values) expect_residue(a, b, twiddle_tables);
    }
  }
}

// Two products by one factor, whose transform they share, give what each gives alone, with -1
// (2^(32n), the one value with a top word) as the factor, as either product's other operand, or
// as both, where the first product then never transforms the factor.
TEST_F(PointwiseElement, APairByOneFactorGivesWhatEachGivesAlone) {
  usize longest = by_build(1800u, 250u);
  while (!is_element_size(longest)) --longest;
  bool transformed = false;
  for (const usize n : {usize{12}, usize{76}, longest}) {
    const PointwisePlan plan = pointwise_plan_mul(twiddle_tables, n);
    transformed |= plan.kind == PointwiseKind::negacyclic_fft;
    const ScratchArray<u32> scratch(nullptr, plan.scratch, 16);
    const auto element = [&](u64 seed) {
      Words words = make_operand(n, Pattern::random, seed);
      words.push_back(0);
      return words;
    };
    Words minus_one(n + 1);
    minus_one[n] = 1;
    const Words values[] = {element(1), element(2), minus_one};
    for (const Words& factor : values) {
      for (const Words& first : values) {
        for (const Words& second : {element(3), minus_one}) {
          Words expected1 = first, expected2 = second, x1 = first, x2 = second;
          ntt_mul_element(expected1.data(), factor.data(), n, scratch, plan);
          ntt_mul_element(expected2.data(), factor.data(), n, scratch, plan);
          ntt_mul_element_pair(factor.data(), x1.data(), x2.data(), n, scratch, plan);
          EXPECT_EQ(x1, expected1) << n;
          EXPECT_EQ(x2, expected2) << n;
        }
      }
    }
  }
  EXPECT_TRUE(transformed);
}

TEST_F(PointwiseElement, ShortTwiddleTablesAreNotRead) {
  twiddles_free();
  twiddles_init(1);
  const Words a = make_operand(160, Pattern::runs);
  expect_residue(a, a, twiddle_tables);
  expect_residue(a, make_operand(160), twiddle_tables);
}

TEST_F(PointwiseElement, MisalignedScratchStopsASquare) {
  const PointwisePlan plan = pointwise_plan_square(twiddle_tables, 80);
  const ScratchArray<u32> scratch(nullptr, plan.scratch + 1, 16);
  Words x(81);
  EXPECT_STOP(pointwise_square_element(x.data(), scratch.data + 1, plan), 1,
              "Invalid Data Alignment: FFT Multiplication");
}

TEST(ElementProductTable, SizesAndTheirTransforms) {
  const struct {
    u64 n, length, width;
  } cases[] = {{80, 128, 20},  {96, 192, 16},      {120, 256, 15},
               {320, 512, 20}, {13056, 24576, 17}, {6291456, 1 << 24, 12}};
  for (const auto& [n, length, width] : cases) {
    const FftShape shape = pointwise_plan_mul(nullptr, n).shape;
    EXPECT_EQ(shape.length(), length) << n;
    EXPECT_EQ(shape.width, width) << n;
    EXPECT_EQ(pointwise_square_scratch_words(n), 3 * length);
    EXPECT_EQ(pointwise_mul_scratch_words(n), 5 * length);
  }
  EXPECT_TRUE(is_element_size(27));
  EXPECT_EQ(is_element_size(44), !is_64_bit);
  EXPECT_FALSE(is_element_size(92));
  EXPECT_FALSE(is_element_size(2 * 6291456));
}

}  // namespace
}  // namespace vandrelith
