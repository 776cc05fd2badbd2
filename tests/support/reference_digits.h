// What the text digit files of each constant must hold. The table needs nothing of the test
// framework, so that the benchmarks check their digits against it too.

#pragma once

#include <string_view>

#include "platform/types.h"

namespace vandrelith {

// A tail is a file's last 20 characters, and a digest is that of the whole file.
struct ReferenceDigits {
  std::string_view constant;
  u64 decimal_digits;
  u64 hex_digits;
  std::string_view decimal_tail;
  std::string_view hex_tail;
  std::string_view decimal_sha256;
  std::string_view hex_sha256;
};

// sqrt2, golden, e, pi, log2, log10, zeta3, catalan and euler are known at 28 digits, at every
// power of ten from 1,000 to 10,000,000, at 2,000,000 and at 50,000,000, and sqrt2 also at
// 20,000,000; sqrt3, sqrt1000000007 and sqrt4294967295 at 1,000 and 100,000. Asking for anything
// else aborts.
const ReferenceDigits& reference_digits(std::string_view constant, u64 decimal_digits);

// Takes the contents of the two files. In the tests only (reference_check.cpp).
void expect_reference_digits(const ReferenceDigits& reference, std::string_view decimal_file,
                             std::string_view hex_file);

}  // namespace vandrelith
