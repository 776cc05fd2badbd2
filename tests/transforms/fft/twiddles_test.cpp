// The twiddle tables, which both programs must build to the same bits: digests of one table of each
// family, and the largest tables of the run checked root by root against the library's cos and sin.

#include "transforms/fft/twiddles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <numbers>
#include <string_view>
#include <vector>

#include "platform/build.h"
#include "platform/processor.h"
#include "runtime/sha256.h"
#include "support/harness.h"
#include "transforms/fft/lengths.h"

namespace vandrelith {
namespace {

// The nodes [first, end) of a table; those below its first node are never written.
std::string table_digest(const Twiddles* table, usize first, usize end) {
  return sha256_to_hex(sha256(std::string_view(reinterpret_cast<const char*>(table + first),
                                               (end - first) * sizeof(Twiddles))));
}

// Both programs compute the roots in extended precision before rounding them to doubles, so their
// tables agree to the bit. vandrelith32 keeps its x87 unit at 53 bits otherwise; a table built at
// that precision differs.
TEST(Twiddles, BothProgramsRoundTheSameRoots) {
  constexpr u32 code = 4 * 16 + 2;  // 3 * 2^15 points, and 2^16 in the other family
  TwiddleTables tables = {};
  twiddles_ensure(&tables, code);
  EXPECT_EQ(table_digest(tables.radix3, 3, fft_length_from_code(code) / 8),
            "4273dbe64bce6cdb362b14bef079744943a7632e7c7c6d2ec65ec55b143e4e88");
  EXPECT_EQ(table_digest(tables.pow2, 1, fft_length_from_code(code - 2) / 8),
            "11fe6fa6b4a9d4d6ca8a63b952c6fbd16fe32631a77ed25e60fb9f6d5b63af56");
  twiddles_release(&tables);
}

constexpr u64 full_turn = u64{3} << 40;
constexpr u64 quarter_turn = full_turn / 4;

// A root as one call of cos and one of sin give it: its angle, whole units of 1/(3 * 2^40) turn,
// reduced to at most 45 degrees, in extended precision, and rounded once to double.
Root library_root(u64 angle) {
  const u64 rest = angle % quarter_turn;
  const u64 reduced = std::min(rest, quarter_turn - rest);
  const long double radians = 2 * std::numbers::pi_v<long double> * reduced / full_turn;
  Root w = {static_cast<double>(std::cos(radians)), static_cast<double>(std::sin(radians))};
  if (reduced != rest) w = {w.im, w.re};
  for (u64 quarters = angle / quarter_turn % 4; quarters > 0; --quarters) w = {-w.im, w.re};
  return w;
}

bool same_bits(Root a, Root b) { return std::memcmp(&a, &b, sizeof(Root)) == 0; }

// The nodes of a table, from `first`, whose roots are not the library's to the bit. Node k's r has
// the angle `angles[k]`; its children halve it, the second with half a turn more.
usize nodes_unlike_library(const Twiddles* table, usize first, usize count,
                           std::initializer_list<u64> top_angles) {
  std::vector<u64> angles(count);
  std::copy(top_angles.begin(), top_angles.end(), angles.begin() + first);
  usize unlike = 0;
  for (usize k = first; k < count; ++k) {
    if (k >= 2 * first) angles[k] = angles[k / 2] / 2 + (k % 2 == 1 ? full_turn / 2 : 0);
    const u64 angle = angles[k];
    const Twiddles& t = table[k];
    if (!same_bits(t.w1, library_root(angle / 4)) || !same_bits(t.w2, library_root(angle / 2)) ||
        !same_bits(t.w3, library_root(angle / 4 * 3))) {
      ++unlike;
    }
  }
  return unlike;
}

// Every root of the tables that squares of twiddles_max_words words use, which reach the deepest
// level and so every bit of the angles, is the double that the library's long-double cos and sin of
// its exact angle round to. The tables form most roots as products of roots of split angles, and
// only the near-halfway ones from the library; a product error past the margin that they allow, a
// part that is not rounded once, or a wrong symmetry would show here. Measured: no node differs,
// where the products rounded without that margin leave 388 of the 262,143 nodes of 2^k points and
// 543 of the 393,213 others a unit off in a part. The only roots of known value in these tables are
// the two at 45 degrees (no angle is a whole number of quarters, twelfths or sixths of a turn);
// their parts must come out equal.
TEST(Twiddles, EveryRootOfTheLargestTablesIsTheLibrarys) {
  const u32 code = fft_choose_length(32 * twiddles_max_words).code;
  TwiddleTables tables = {};
  twiddles_ensure(&tables, code);
  const u16 control = platform::x87_control_word();
  if (!is_64_bit) platform::set_x87_control_word(control | platform::x87_precision_64_bits);
  const u32 pow2 = fft_has_radix3(code) ? code - 2 : code;
  const u32 radix3 = fft_has_radix3(code) ? code : code - 2;
  EXPECT_EQ(nodes_unlike_library(tables.pow2, 1, fft_length_from_code(pow2) / 8, {quarter_turn}),
            0u);
  EXPECT_EQ(nodes_unlike_library(tables.radix3, 3, fft_length_from_code(radix3) / 8,
                                 {full_turn / 12 * 9, full_turn / 12, full_turn / 12 * 5}),
            0u);
  platform::set_x87_control_word(control);
  EXPECT_EQ(tables.pow2[1].w2.re, tables.pow2[1].w2.im);
  EXPECT_EQ(tables.radix3[3].w2.re, -tables.radix3[3].w2.im);
  twiddles_release(&tables);
}

}  // namespace
}  // namespace vandrelith
