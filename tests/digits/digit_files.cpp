// The numbers, settings and file contents from which the tests of the digit files are built.

#include "digit_files.h"

#include <algorithm>
#include <random>

namespace vandrelith {

// Builds numbers, settings and file bytes for the tests without calling the program's own digit
// writers, so that expectations do not lean on the code under test. Hexadecimal text is cut into
// 32-bit words, least significant first, and then copied to the heap, where zero words at the top
// are trimmed. The remaining helpers give the same bytes for the same arguments on every run.
BigFloat make_number(AllocationHeap* heap, WordSpan mantissa, i64 exponent) {
  BigInt x = bigint_allocate(heap, mantissa.size());
  std::ranges::copy(mantissa, x.words);
  bigint_trim(&x);
  return {true, exponent, x};
}

BigFloat hex_number(AllocationHeap* heap, std::string_view text) {
  const usize point = text.find('.');
  std::string fraction(text.substr(point + 1));
  // Zeros complete the last word, so "3.243f" becomes the words 0x243f0000 and 3 with exponent -1.
  // The text must contain a point.
  fraction.resize((fraction.size() + 7) / 8 * 8, '0');
  Words words;
  for (usize end = fraction.size(); end != 0; end -= 8) {
    words.push_back(u32(std::stoul(fraction.substr(end - 8, 8), nullptr, 16)));
  }
  words.push_back(u32(std::stoul(std::string(text.substr(0, point)), nullptr, 16)));
  return make_number(heap, words, -i64(fraction.size() / 8));
}

ComputeSettings digit_settings(AllocationHeap* heap, u64 digits_per_file) {
  // Static, so that pointers to them in the returned settings stay valid.
  static char long_name[] = "Pi", short_name[] = "Pi";
  ComputeSettings settings = {};
  settings.digits_per_file = digits_per_file;
  settings.computation_mode = ComputationMode::ram_only;
  settings.long_name = long_name;
  settings.short_name = short_name;
  settings.heap = heap;
  return settings;
}

std::string random_text(u64 digits, u32 radix, u32 seed) {
  std::mt19937 random(seed);
  std::string text = "3.";
  text.reserve(usize(digits + 2));
  for (u64 i = 0; i < digits; ++i) text += "0123456789abcdef"[random() % radix];
  return text;
}

std::string compressed_header(std::string_view lines) {
  // The zero byte is added by count, since appending the literal "\0" would add nothing.
  return "#Compressed Digit File\r\n\r\n" + std::string(lines) + "EndHeader\r\n\r\n" +
         std::string(1, '\0');
}

u64 data_word(std::string_view digits, u32 radix) {
  u64 word = 0;
  for (const char c : digits) word = word * radix + u64(c <= '9' ? c - '0' : c - 'a' + 10);
  return word;
}

std::string little_endian(u64 word) {
  std::string bytes;
  for (int i = 0; i < 8; ++i, word >>= 8) bytes += char(word & 0xff);
  return bytes;
}

}  // namespace vandrelith
