// What Benchmark Pi and the batch benchmark share: the check of the digits, and the forms of
// their records.

#include <cstdio>

#include "bignum/error_count.h"
#include "frontend/pi_benchmark.h"
#include "platform/file.h"
#include "platform/processor.h"
#include "runtime/fatal.h"
#include "runtime/input_file.h"

namespace vandrelith {
namespace {

constexpr usize checked_digits = 10;

// The bytes b0 .. b9 as sum (bi - '0') 10^(9 - i): bytes that are no digits give a wrong number.
u64 last_ten_digits() {
  const u64 size = file_size_of(benchmark_digit_file);
  std::FILE* const stream = platform::stream_open(benchmark_digit_file);
  if (stream == nullptr) fatal_message("Unable to open or create file.");
  if (size < checked_digits || !platform::stream_seek(stream, size - checked_digits)) {
    fatal_read_error();
  }
  char bytes[checked_digits];
  if (std::fread(bytes, 1, checked_digits, stream) != checked_digits) {
    fatal_message("Error reading file.");
  }
  close_file_or_die(stream);
  u64 value = 0;
  for (const char byte : bytes) value = value * 10 + u64(i64(byte) - '0');
  return value;
}

}  // namespace

void check_pi_digits(u64 expected) {
  if (last_ten_digits() != expected) {
    fatal_message("Benchmark Failed. The digits are not correct. Please check your hardware.");
  }
  if (ecc_error_count != 0) {
    fatal_message(
        "The digits are correct, but errors were detected and fixed via ECC.\n"
        "As a computation, it is sucessful. But as a benchmark, it fails.");
  }
}

std::string record_time(double seconds) {
  const u64 ms = u64(seconds * 1000);
  return std::to_string(ms / 1000) + "." + std::to_string(1000 + ms % 1000).substr(1);
}

std::string format_g(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

BrandBuffer record_brand() { return collapse_blanks(platform::processor_brand()); }

}  // namespace vandrelith
