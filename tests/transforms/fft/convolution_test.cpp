// The first pass that leaves out the imaginary parts of real operands, against the full pass: the
// products' spectra must agree to the bit, so that the rounding margins measured for one hold for
// the other.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "support/products.h"
#include "transforms/fft/wrapped_product.h"

namespace vandrelith {
namespace {

bool same_values(const std::vector<ComplexPair>& x, const std::vector<ComplexPair>& y) {
  for (usize j = 0; j < x.size(); ++j) {
    for (int lane = 0; lane < 2; ++lane) {
      if (x[j].re[lane] != y[j].re[lane] || x[j].im[lane] != y[j].im[lane]) return false;
    }
  }
  return true;
}

TEST(FftConvolve, RealOperandsGiveWhatTheFullPassGives) {
  // Lengths whose first pass is radix 4, 2 and 3, a longer one of each top, and the shortest, whose
  // first pass is that of its leaves.
  const u32 codes[] = {40, 44, 42, 64, 68, 66, fft_min_code};
  twiddles_init(65536);
  std::mt19937 random(18);
  for (const u32 code : codes) {
    const FftShape shape = {code, 16};
    const usize size = shape.length() / 4;
    // The longest number whose points are real, by itself and by a one-word number.
    const usize n = shape.capacity() / 64 - 1;
    for (const usize nb : {n, usize{1}}) {
      SCOPED_TRACE(testing::Message() << "length " << shape.length() << ", " << nb << " words");
      Words a(n), b(nb);
      for (u32& word : a) word = static_cast<u32>(random());
      for (u32& word : b) word = static_cast<u32>(random()) | 0x80000000u;
      std::vector<ComplexPair> x(size), y(size);
      Words scratch(shape.length());
      const bool x_real = points_split(x.data(), a.data(), n, shape, scratch.data());
      const bool y_real = points_split(y.data(), b.data(), nb, shape, scratch.data());
      ASSERT_TRUE(x_real && y_real);

      // The split leaves the imaginary parts of real points unwritten, and the real first pass
      // must not read them: rubbish there shows if it does. The full pass reads them as zeros.
      std::vector<ComplexPair> full_x = x, full_y = y;
      for (std::vector<ComplexPair>* z : {&full_x, &full_y}) {
        for (ComplexPair& pair : *z) pair.im = both(0);
      }
      for (std::vector<ComplexPair>* z : {&x, &y}) {
        for (ComplexPair& pair : *z) pair.im = both(std::numeric_limits<double>::quiet_NaN());
      }
      const std::vector<ComplexPair> points = x, full_points = full_x;
      fft_convolve(x.data(), y.data(), SecondFactor::points, code, *twiddle_tables,
                   {x_real, y_real});
      fft_convolve(full_x.data(), full_y.data(), SecondFactor::points, code, *twiddle_tables);
      ASSERT_TRUE(same_values(x, full_x));
      ASSERT_TRUE(same_values(y, full_y));  // the spectrum that later products reuse

      y = points;
      full_y = full_points;
      fft_convolve(y.data(), y.data(), SecondFactor::same, code, *twiddle_tables, {true});
      fft_convolve(full_y.data(), full_y.data(), SecondFactor::same, code, *twiddle_tables);
      ASSERT_TRUE(same_values(y, full_y));
    }
  }
  twiddles_free();
}

}  // namespace
}  // namespace vandrelith
