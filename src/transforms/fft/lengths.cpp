// The table is built at compile time from one list of point widths, the widest with which a product
// stays exact at each length; a product takes the first row whose capacity holds it.

#include "transforms/fft/lengths.h"

#include <algorithm>
#include <array>

#include "platform/build.h"
#include "runtime/fatal.h"

namespace vandrelith {
namespace {

// Nothing checks the rounding of a product, so these widths are all that keeps it exact.
//
// Every row has L * 4^b <= 2^50. A coefficient of a product is a sum of at most L/2 + 1 terms, each
// the product of two balanced digits, so it stays within about 2^47, where doubles are 1/64 apart.
// The errors of the transforms come to a few such steps: with every digit at its extreme and every
// term of one sign, the worst distance from an integer measured up to L = 3 * 2^20 is 0.16, against
// the 0.5 that would spoil a word. The tests repeat that measurement.
constexpr WidthLimit width_limits[] = {
    {64, 22},       {256, 21},       {1024, 20},      {4096, 19},      {16384, 18},
    {65536, 17},    {262144, 16},    {1048576, 15},   {3145728, 14},   {16777216, 13},
    {67108864, 12}, {201326592, 11}, {805306368, 10}, {1073741824, 9},
};

constexpr auto rows = [] {
  std::array<FftShape, fft_length_rows> table{};
  u32 code = fft_min_code;
  for (FftShape& row : table) {
    row = {code, widest_point(width_limits, code)};
    code = fft_next_code(code);
  }
  return table;
}();
static_assert(std::ranges::is_sorted(rows, {}, &FftShape::capacity));

}  // namespace

constinit const std::span<const FftShape> fft_length_table = rows;

usize fft_table_index(u64 bits) {
  return std::ranges::lower_bound(rows, bits, {}, &FftShape::capacity) - rows.begin();
}

FftShape fft_table_row(u64 bits) {
  const usize index = fft_table_index(bits);
  if (index == rows.size()) fatal_message("Maximum FFT size Exceeded.");
  return rows[index];
}

FftShape fft_choose_length(u64 operand_bits) {
  return fft_prefer_even_width(fft_table_row(2 * operand_bits), 2 * operand_bits);
}

}  // namespace vandrelith
