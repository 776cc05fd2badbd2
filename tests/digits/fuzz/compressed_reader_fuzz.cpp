// The compressed digit file reader on any bytes, split into up to three block files: it stops with
// status 1 or delivers digits of its base, the same from wherever it starts.

#include <algorithm>
#include <string>

#include "digits/compressed_reader.h"
#include "harness.h"

using namespace vandrelith;

namespace {

// Between the files of one input.
constexpr std::string_view separator = "\xff--\xff";

constexpr u64 max_digits_read = 5000;

std::string read(CompressedDigitReader* reader, u64 start, u64 count) {
  check_block_files(*reader, start, count);
  const DigitSource source = digits_from(reader, start);
  std::string digits;
  for (u64 max = 1; digits.size() < count; max = max * 3 % 1000 + 1) {
    const std::string_view run = source(std::min<u64>(max, count - digits.size()));
    if (run.empty() || run.size() > max) fuzz_fail("a run of the wrong length");
    digits += run;
  }
  const std::string_view valid = reader->header.base == 16 ? "0123456789abcdef" : "0123456789";
  if (digits.find_first_not_of(valid) != std::string::npos) fuzz_fail("not a digit of the base");
  return digits;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (char name[] = "s0.vrx"; name[1] != '3'; ++name[1]) {
    const usize end = std::min(input.find(separator), input.size());
    if (input.empty() && name[1] != '0') {
      std::remove(name);
    } else {
      fuzz_write_file(name, input.substr(0, end));
    }
    input.remove_prefix(std::min(input.size(), end + separator.size()));
  }

  CompressedDigitReader reader = {};
  fuzz_run(
      [&] {
        compressed_reader_open(fuzz_heap(), &reader, u"s0.vrx");
        const u64 total = reader.header.total_digits;
        const u64 count = std::min(total, max_digits_read);
        if (count == 0) return;
        const std::string digits = read(&reader, 0, count);
        if (read(&reader, count / 3, count - count / 3) != digits.substr(usize(count / 3))) {
          fuzz_fail("the digits depend on where reading starts");
        }
        read(&reader, total - count, count);  // the far end of a long set
      },
      [&] {
        if (reader.file) std::fclose(reader.file);
        if (reader.run) heap_aligned_free(reader.run);
      });
  return 0;
}
