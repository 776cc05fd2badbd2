// The head of a text file holds the integer digits or the base and its power; what follows is the
// plain run of digits up to the count.

#include "digits/text_writer.h"

#include "runtime/output_file.h"

namespace vandrelith {
namespace {

constexpr u64 text_progress_interval = 16 * digit_progress_interval;

// What precedes the plain run of digits, and how many of the counted digits it holds.
struct Head {
  std::string text;
  u64 counted;
};

Head take_head(const NumberDigits& x, const DigitSource& source, u64 count) {
  const std::string significant = top_word_digits(x);
  if (x.top == 0) {
    if (count == 0) return {"0.", 0};
    const usize leading_zeros = digits_per_word(x) - significant.size();
    return {"0." + take_digits(source, leading_zeros + 1), 1};
  }
  const std::string top_word = take_digits(source, digits_per_word(x));
  if (x.top == 1) return {significant + ".", significant.size()};
  const std::string base = x.radix == 16 ? "4294967296" : "1000000000";
  return {base + "^" + std::to_string(x.top) + " * 0." + top_word, significant.size()};
}

}  // namespace

void write_text(AllocationHeap* heap, const NumberDigits& x, u64 count, const char16_t* path,
                std::string_view caption) {
  OutputFile file;
  output_file_open(heap, &file, path);
  const auto write = [&](std::string_view text) { output_file_write(&file, text); };
  if (x.length == 0) {
    write("0");
  } else {
    const DigitSource source = number_source(x);
    const Head head = take_head(x, source, count);
    write(head.text);
    copy_digits(source, write, head.counted, count,
                digit_progress_start(caption, digits_written, text_progress_interval));
  }
  output_file_close(&file);
}

}  // namespace vandrelith
