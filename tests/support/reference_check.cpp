// The check of a constant's two digit files against their row of the reference table.

#include "runtime/sha256.h"
#include "support/harness.h"
#include "support/reference_digits.h"

namespace vandrelith {

void expect_reference_digits(const ReferenceDigits& reference, std::string_view decimal_file,
                             std::string_view hex_file) {
  EXPECT_TRUE(decimal_file.ends_with(reference.decimal_tail));
  EXPECT_TRUE(hex_file.ends_with(reference.hex_tail));
  EXPECT_EQ(sha256_to_hex(sha256(decimal_file)), reference.decimal_sha256);
  EXPECT_EQ(sha256_to_hex(sha256(hex_file)), reference.hex_sha256);
}

}  // namespace vandrelith
