// Digits arrive in runs of any length and leave in words, with a fresh word at the start of every
// file. Whole words are packed straight from the run; only the digits of a word that straddles two
// runs wait in the writer.

#include "digits/compressed_writer.h"

#include <algorithm>
#include <cassert>

#include "digits/file_names.h"
#include "digits/spelling.h"
#include "platform/build.h"
#include "runtime/fatal.h"

namespace vandrelith {
namespace {

constexpr u64 min_compressed_digits = 100;
constexpr usize first_digits_length = 52;

struct CompressedDigitWriter {
  AllocationHeap* heap;
  CompressedHeader header;
  std::u16string path;  // of the current file
  OutputFile file = {};
  u64 block_id = 0;
  u64 file_digits = 0;       // in the current file, the waiting ones included
  std::string waiting = {};  // fewer than fill a word
};

// Makes the folder if the set needs one.
std::u16string first_file_path(const CompressedSet& set, const CompressedHeader& header) {
  std::u16string path = path_in(set.directory, set.stem);
  if (header.total_blocks > 1) {
    platform::directory_create(path.c_str());  // an existing folder will do
    path += u'/';
    for (const char byte : header_text(set.short_name)) path += char16_t(u8(byte));
    path += header.base == 16 ? u" - Hex - " : u" - Dec - ";
    path.append(block_number_width(header.total_blocks), u'0');
  }
  return path.append(compressed_extension);
}

// Writes the whole words of `digits` and returns the digits left over.
template <u32 radix>
std::string_view write_words(OutputFile* file, std::string_view digits) {
  constexpr u32 length = digits_per_data_word(radix);
  u64 words[512];
  while (digits.size() >= length) {
    const usize count = std::min(std::size(words), digits.size() / length);
    for (usize i = 0; i < count; ++i) words[i] = parse_digits<radix, length>(&digits[i * length]);
    output_file_write(file, words, count * sizeof(u64));
    digits.remove_prefix(count * length);
  }
  return digits;
}

// Appends digits to the current file.
void pack(CompressedDigitWriter* writer, std::string_view digits) {
  const auto write = writer->header.base == 16 ? write_words<16> : write_words<10>;
  if (!writer->waiting.empty()) {
    const usize missing = digits_per_data_word(writer->header.base) - writer->waiting.size();
    writer->waiting += digits.substr(0, missing);
    if (digits.size() < missing) return;
    write(&writer->file, writer->waiting);
    digits.remove_prefix(missing);
  }
  writer->waiting = write(&writer->file, digits);
}

void begin_file(CompressedDigitWriter* writer) {
  output_file_open(writer->heap, &writer->file, writer->path.c_str());
  compressed_write_header(&writer->file, writer->header, writer->block_id);
  writer->file_digits = 0;
}

// The format asks for the completing word even when no digit is waiting for it.
void finish_file(CompressedDigitWriter* writer) {
  const usize missing = digits_per_data_word(writer->header.base) - writer->waiting.size();
  pack(writer, std::string(missing, '0'));
  output_file_close(&writer->file);
}

void write_digits(CompressedDigitWriter* writer, std::string_view digits) {
  const CompressedHeader& header = writer->header;
  while (!digits.empty()) {
    if (writer->file_digits == header.block_size) {
      finish_file(writer);
      writer->path = block_path(writer->path, header.total_blocks, ++writer->block_id);
      begin_file(writer);
    }
    const usize count =
        usize(std::min<u64>(digits.size(), header.block_size - writer->file_digits));
    pack(writer, digits.substr(0, count));
    writer->file_digits += count;
    digits.remove_prefix(count);
  }
}

}  // namespace

void compress_digits(AllocationHeap* heap, const CompressedSet& set, u32 radix,
                     const std::string& first_digits, const DigitSource& source,
                     std::string_view caption) {
  assert(set.total_digits != 0 && set.block_size != 0);
  if (radix != 10 && radix != 16) fatal_message("Unrecognized Radix.");
  const CompressedHeader header = {.name_long = set.long_name,
                                   .name_short = set.short_name,
                                   .base = radix,
                                   .first_digits = first_digits,
                                   .total_digits = set.total_digits,
                                   .program = "vandrelith",
                                   .version = version_text,
                                   .block_size = set.block_size,
                                   .total_blocks = block_count(set.total_digits, set.block_size)};
  if (usize(header.total_blocks) != header.total_blocks) {
    fatal_message("Internal Overflow Detected.");
  }

  CompressedDigitWriter writer = {heap, header, first_file_path(set, header)};
  begin_file(&writer);
  const auto write = [&](std::string_view digits) { write_digits(&writer, digits); };
  copy_digits(source, write, 0, set.total_digits, digit_progress_start(caption));
  finish_file(&writer);
}

void write_compressed(AllocationHeap* heap, const NumberDigits& x, const CompressedSet& set,
                      std::string_view caption) {
  if (set.total_digits < min_compressed_digits) fatal_message("Too few digits to compress...");
  if (x.top != 0 && x.top != 1) fatal_message("Number is out of range.");

  const SplitNumber preview = split_at_point(x);
  std::string first_digits = preview.integer_part + ".";
  first_digits += take_digits(preview.fraction, first_digits_length - first_digits.size());
  compress_digits(heap, set, x.radix, first_digits, split_at_point(x).fraction, caption);
}

}  // namespace vandrelith
