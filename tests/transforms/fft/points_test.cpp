// The point split against its definition, bit by bit, for every width and every operand length
// that a short transform holds: the groups at either end of a number are read from a copy and the
// rest straight from the number, so the lengths near the switch are where a fault would show. The
// split also tells whether the upper half of the points is zero, which lets the transform skip it,
// and then leaves that half unwritten.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "support/products.h"
#include "transforms/fft/points.h"

namespace vandrelith {
namespace {

u32 bit(const Words& words, u64 i) {
  return i / 32 < words.size() ? words[i / 32] >> i % 32 & 1 : 0;
}

// Point i is the b-bit digit at bit i * b read as a signed number, plus the bit below it. A number
// that fills the transform gives up the carry out of its top, which is worth -1.
double balanced_digit(const Words& words, u32 b, u64 i, u64 points) {
  i64 digit = 0;
  for (u32 j = 0; j < b; ++j) digit |= i64{bit(words, i * b + j)} << j;
  if (digit >> (b - 1) != 0) digit -= i64{1} << b;
  if (i > 0) digit += bit(words, i * b - 1);
  if (i == 0 && 32 * words.size() == points * b) digit -= bit(words, 32 * words.size() - 1);
  return static_cast<double>(digit);
}

// Point i of a ComplexPair array: the lower half of the points are the real parts.
double point(const std::vector<ComplexPair>& x, u64 i) {
  const u64 half = 2 * x.size();
  const ComplexPair& pair = x[(i % half) / 2];
  double lanes[2];
  std::memcpy(lanes, i < half ? &pair.re : &pair.im, sizeof lanes);
  return lanes[i % 2];
}

TEST(PointsSplit, GivesTheBalancedDigitsOfEveryNumberThatFits) {
  constexpr usize guard = 8;
  const FftShape lengths[] = {{fft_min_code, 0}, {fft_min_code + 4, 0}};
  std::mt19937 random(9);
  for (FftShape shape : lengths) {
    for (u32 b = points_min_width; b <= points_max_width; ++b) {
      shape.width = b;
      const u64 points = shape.length();
      for (usize n = 1; 32 * n <= shape.capacity(); ++n) {
        for (const u32 pattern : {0u, ~0u, 0x80000000u, 1u}) {
          Words words(n, pattern);
          if (pattern == 1) {
            for (u32& word : words) word = static_cast<u32>(random());
          }
          // Rubbish around the number shows any read beyond it.
          Words guarded(n + 2 * guard, 0xA5A5A5A5);
          std::copy(words.begin(), words.end(), guarded.begin() + guard);
          std::vector<ComplexPair> x(points / 4, {both(-7), both(-7)});
          Words scratch(points, 0xDEADBEEF);
          const bool real =
              points_split(x.data(), guarded.data() + guard, n, shape, scratch.data());
          // Real points leave the upper half, the imaginary parts, as it was.
          bool upper_half_zero = true;
          for (u64 i = 0; i < points; ++i) {
            const double digit = balanced_digit(words, b, i, points);
            const bool unwritten = real && i >= points / 2;
            ASSERT_EQ(point(x, i), unwritten ? -7 : digit)
                << "point " << i << " of " << n << " words, width " << b << ", length " << points;
            upper_half_zero &= i < points / 2 || digit == 0;
          }
          // All ones have a point in the upper half as soon as they reach it, unless they fill the
          // transform, where the carry out of the top leaves zeros.
          if (real || (pattern == ~0u && 32 * n < shape.capacity())) {
            ASSERT_EQ(real, upper_half_zero) << n << " words, width " << b << ", length " << points;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace vandrelith
