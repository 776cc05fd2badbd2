// The text digit file reader on any bytes: it stops with status 1 or delivers exactly the bytes
// after the last point of the first 63, from any place on.

#include <algorithm>
#include <string>

#include "digits/text_reader.h"
#include "harness.h"

using namespace vandrelith;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  fuzz_write_file("in.txt", file);
  TextDigitReader reader = {};
  fuzz_run(
      [&] {
        text_reader_open(fuzz_heap(), &reader, u"in.txt");
        const std::string_view head = file.substr(0, 63);
        if (reader.head != head) fuzz_fail("the head is not the file's start");
        if (head.rfind('.') + 1 != reader.offset) fuzz_fail("the point is misplaced");
        const std::string_view digits = file.substr(usize(reader.offset));
        if (reader.digits != digits.size()) fuzz_fail("the digit count is wrong");

        // In runs of every length, and again from a third of the way.
        for (const u64 start : {u64{0}, reader.digits / 3}) {
          const DigitSource source = digits_from(&reader, start);
          std::string read;
          for (u64 max = 1; read.size() < digits.size() - start; max = max % 97 + 1) {
            read += source(std::min<u64>(max, digits.size() - start - read.size()));
          }
          if (read != digits.substr(usize(start))) fuzz_fail("the digits differ from the file");
        }
      },
      [&] {
        if (reader.file) std::fclose(reader.file);
        if (reader.buffer) heap_aligned_free(reader.buffer);
      });
  return 0;
}
