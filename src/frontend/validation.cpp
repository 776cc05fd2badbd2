// The validation entry: a record's values typed back in one by one, the older form without a
// version line, and the time that the checksum carries.

#include "frontend/validation.h"

#include <string>

#include "frontend/checksum.h"
#include "frontend/pi_benchmark.h"
#include "runtime/console.h"
#include "runtime/fatal.h"

namespace vandrelith {
namespace {

constexpr usize text_entry_length = 48;

// Records hold bytes; each typed character stands for its low byte. A longer line's rest is the
// next entry.
std::string read_text(usize max_length) {
  const std::u16string line = read_entry(max_length);
  return {line.begin(), line.end()};
}

// The entries after the processor, the same in both forms. An empty version is hashed not at all.
void validate_rest(std::string_view version, const std::string& processor) {
  print("CPU Frequency (no commas): ");
  const u64 frequency = prompt_number<u64>("");
  print("\n");
  print("Threads:    ");
  const u32 k = prompt_number<u32>("2^", 0, max_threading_mode);
  print("\n");
  print("Digits (no commas): ");
  const u64 digits = prompt_number<u64>("");
  print("\n");
  print("Checksum (all lowercase): ");
  // Read whole, so that a longer entry is refused rather than cut to size. Blanks after it, as a
  // line copied from the record brings, are no part of it.
  std::string checksum = read_text(1023);
  checksum.erase(checksum.find_last_not_of(" \t\r") + 1);
  print("\n");

  const RecordValues values = {version, brand_buffer(processor), frequency, k, digits};
  const std::optional<float> seconds = checksum_time(values, checksum);
  if (!seconds) fatal_message("Invalid Checksum");
  print("Validated Time: " + format_g(*seconds));
}

void validate_benchmark_legacy() {
  print("Processor (exactly as written): ");
  const std::string processor = read_text(text_entry_length);
  print("\n");
  validate_rest("", processor);
}

}  // namespace

void validate_benchmark() {
  print("Enter validation data:\n\n");
  print("Program Version (exactly as written) (SPACE if version 0.3.1 or earlier):\n");
  const std::string version = read_text(text_entry_length);
  print("\n");
  if (version.size() <= 1) return validate_benchmark_legacy();
  print("Processor (exactly as written):\n");
  const std::string processor = read_text(text_entry_length);
  print("\n");
  validate_rest(version, processor);
}

}  // namespace vandrelith
