// The twiddle tables, which both programs must build to the same bits: digests of one table of each
// family.

#include "transforms/fft/twiddles.h"

#include <cstring>
#include <string_view>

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

}  // namespace
}  // namespace vandrelith
