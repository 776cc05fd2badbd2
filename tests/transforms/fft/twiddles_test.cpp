#include "transforms/fft/twiddles.h"

#include <cstring>
#include <string_view>

#include "runtime/sha256.h"
#include "support/harness.h"
#include "transforms/fft/lengths.h"

namespace vandrelith {
namespace {

std::string table_digest(const Twiddles* table, usize count) {
  return sha256_to_hex(
      sha256(std::string_view(reinterpret_cast<const char*>(table), count * sizeof(Twiddles))));
}

// Both programs compute the roots in extended precision before rounding them to doubles, so their
// tables agree to the bit. vandrelith32 keeps its x87 unit at 53 bits otherwise; a table built at
// that precision differs in a few thousand roots' last bits.
TEST(Twiddles, BothProgramsRoundTheSameRoots) {
  constexpr u32 code = 4 * 16 + 2;  // 3 * 2^15 points, and 2^16 in the other family
  TwiddleTables tables = {};
  twiddles_ensure(&tables, code);
  const usize count = fft_length_from_code(code) / 8;
  EXPECT_EQ(table_digest(tables.radix3, count),
            "ff38c25145e8d759f28ff3e819488753dca03608c5cb61fa28240986036511a9");
  EXPECT_EQ(table_digest(tables.pow2, fft_length_from_code(code - 2) / 8),
            "50df09e4f6eae852bc434e0a4fb7f849b83663a7bddd93883e16986ac8ab6b96");
  twiddles_release(&tables);
}

}  // namespace
}  // namespace vandrelith
