// The widths of both tables against the operands that round worst.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/build.h"
#include "support/products.h"
#include "transforms/fft/wrapped_product.h"
#include "transforms/ntt/pointwise_plan.h"

namespace vandrelith {
namespace {

// Well inside the 1/2 that would spoil a word: the widths keep the worst distance measured below
// 0.2. A coefficient that has gone past 1/2 looks near again, but not without thousands of others
// showing on the way.
constexpr double allowed_distance = 0.2;

// n words of the b-bit digits `even` and `odd` in turn, with one bit flipped.
Words repeated_digits(usize n, u32 b, u32 even, u32 odd, u64 flipped) {
  Words words(n);
  u64 pending = 0;
  u32 bits = 0;
  for (u32& word : words) {
    for (; bits < 32; bits += b, std::swap(even, odd)) pending |= u64{even} << bits;
    word = static_cast<u32>(pending);
    pending >>= 32;
    bits -= 32;
  }
  words[flipped / 32 % n] ^= u32{1} << flipped % 32;
  return words;
}

// The largest distance of a coefficient of a * b from an integer.
double distance(const Words& a, const Words& b, FftShape shape) {
  const usize size = shape.length() / 4;
  std::vector<ComplexPair> x(size), y(size);
  Words scratch(shape.length());
  const bool x_real = points_split(x.data(), a.data(), a.size(), shape, scratch.data());
  const bool y_real = points_split(y.data(), b.data(), b.size(), shape, scratch.data());
  const bool squaring = &a == &b;
  fft_convolve(x.data(), squaring ? x.data() : y.data(),
               squaring ? SecondFactor::same : SecondFactor::points, shape.code, *twiddle_tables,
               {x_real, y_real});

  double worst = 0;
  for (const ComplexPair& pair : x) {
    const ComplexPair z = pair * (1 / static_cast<double>(size));
    for (const double c : {z.re[0], z.re[1], z.im[0], z.im[1]}) {
      worst = std::max(worst, std::abs(c - std::rint(c)));
    }
  }
  return worst;
}

// Balanced digits are largest near 2^(b-1). Equal or alternating signs make the terms of every
// coefficient add up, and the flipped bit keeps the roundings from being regular. All ones, the
// worst case of plain digits, comes last: every length gets the four patterns at least.
double worst_distance(FftShape shape, usize n, u32 trials) {
  const u32 b = shape.width, half = 1u << (b - 1), ones = 2 * half - 1;
  const u32 digits[][2] = {{half - 1, half - 1}, {half, half - 1}, {half, half}, {ones, ones}};
  std::mt19937_64 random(shape.code);
  double worst = 0;
  for (u32 trial = 0; trial < trials; ++trial) {
    const auto [even, odd] = digits[trial % std::size(digits)];
    const Words p = repeated_digits(n, b, even, odd, random());
    const Words q = repeated_digits(n, b, even, odd, random());
    worst = std::max({worst, distance(p, p, shape), distance(p, q, shape)});
  }
  return worst;
}

// The widest row of each length up to `max_length`, with `effort` points' worth of trials.
void expect_margins(u64 max_length, u64 effort) {
  twiddles_init(max_length);
  for (const FftShape row : fft_length_table) {
    if (row.length() > max_length) break;
    FftShape element = {row.code, 0};
    for (const FftShape other : element_product_table) {
      if (other.code == row.code) element = other;
    }
    const u32 trials = static_cast<u32>(std::max<u64>(effort / row.length(), 4));
    EXPECT_LT(worst_distance(row, row.capacity() / 64, trials), allowed_distance)
        << "product of length " << row.length();
    if (element.width == 0) continue;
    EXPECT_LT(worst_distance(element, element.capacity() / 32, trials), allowed_distance)
        << "element of length " << row.length();
  }
  twiddles_free();
}

TEST(FftRounding, WidestPointsKeepTheirMargin) {
  expect_margins(by_build(131072, 8192), by_build(1 << 17, 1 << 10));
}

// As far as the twiddle tables of any run reach, in both builds.
TEST(FftRoundingLong, EveryReachableLengthKeepsItsMargin) {
  expect_margins(3145728, by_build(1 << 22, 1 << 15));
}

}  // namespace
}  // namespace vandrelith
