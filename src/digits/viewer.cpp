// The dialogues of the Digit Viewer: one menu for text files and one for compressed ones.

#include "digits/viewer.h"

#include <algorithm>

#include "digits/compressed_reader.h"
#include "digits/compressed_writer.h"
#include "digits/display.h"
#include "digits/file_names.h"
#include "digits/text_reader.h"
#include "runtime/console.h"
#include "runtime/fatal.h"

namespace vandrelith {
namespace {

// Asks for a path, opens a reader on that file, shows what it holds and then either prints a range
// of digits or converts between the text and compressed forms. Both readers are turned into the
// same kind of digit source by digits_from, so printing and copying work alike for either. Typed
// positions count from 1 and are turned into 0-based ranges before a reader sees them. Readers and
// files that take memory from a local heap are closed before that heap is destroyed.
constexpr u64 text_heap_bytes = 20 << 20;
// Serves the output file alone, as the compressed reader is opened without a heap. The text heap
// has to hold the reader's buffer, which takes half of its free space, and leave the rest for
// compressing.
constexpr u64 decompression_heap_bytes = 10 << 20;

// The least that is worth a compressed file.
constexpr u64 min_file_digits = 1'000'000;

// As ask_range makes it, start + count never exceeds the number of digits.
struct DigitRange {
  u64 start;  // 0-based
  u64 count;
};

// True if the user wants to view, false for the other option.
bool ask_whether_to_view(std::string_view other_option) {
  print("What would you like to do?\n\n  0     View a small range of digits.\n  1     ");
  print(other_option);
  print("\n\n\nEnter your choice:\n");
  const u32 option = prompt_number<u32>("option = ", 0, 1);
  print("\n");
  return option == 0;
}

// The range is cut at the last digit.
DigitRange ask_range(u64 digits, std::string_view count_prompt) {
  if (digits == 0) fatal_invalid_file();  // no answer would do
  print("\n");
  const u64 start = prompt_number<u64>("Starting Digit: ", 1, digits) - 1;
  print("\n");
  const u64 count = prompt_number<u64>(count_prompt, 1);
  print("\n\n");
  // start is at most digits - 1, so the difference is at least 1 and cannot wrap. Comparing with
  // what remains also avoids the sum start + count, which a huge typed count could overflow. With
  // 1000 digits, a start typed as 991 and a count of 50 give start 990 and count 10.
  return {start, std::min(count, digits - start)};
}

std::u16string ask_line(std::string_view question) {
  print(question);
  const std::u16string line = read_line(max_typed_length);
  print("\n");
  return line;
}

// Keeps the low byte of every unit.
std::string ask_name(std::string_view question) {
  std::string name;
  // ASCII passes unchanged, but a wider unit turns into another character: 0x0141 becomes 0x41, an
  // "A".
  for (const char16_t unit : ask_line(question)) name += char(unit);
  return name;
}

// `available` must be at least min_file_digits, or no answer could end the loop;
// compress_text_file makes sure of that first.
u64 ask_digits_to_compress(u64 available) {
  for (;;) {
    print("How many digits (from the beginning) would you like to compress?\n");
    const u64 digits = prompt_number<u64>("Digits: ", 0, available);
    print("\n");
    if (digits >= min_file_digits) return digits;
    print("You need at least 1,000,000 digits to compress.\n");
  }
}

// The result becomes the block size. Returning `digits` itself means one undivided file, and at
// the minimum size the question is left out, since no smaller block would be accepted.
u64 ask_digits_per_file(u64 digits, u64 available) {
  if (digits <= min_file_digits) return digits;
  for (;;) {
    print("Split into multiple files? (0 - do not split)\n");
    const u64 per_file = prompt_number<u64>("Digits per file: ", 0, available - 1);
    print("\n");
    if (per_file == 0) return digits;
    if (per_file >= min_file_digits) return per_file;
    print("You need at least 1,000,000 digits per file.\n");
  }
}

// No early exit, so that the compiler can test a vector of bytes at a time.
bool all_digits(std::string_view text, u32 radix) {
  // For radix 10 this is 0, so the letter test below holds for every byte and the digit test alone
  // decides. For radix 16 it is 6, which admits "a" to "f" but not capitals. The casts to u8 make
  // bytes below "0" or "a" wrap to large values, so one comparison checks both ends: "/" gives
  // 255, and "c" gives 51 in the first test but 2 in the second, so it is valid.
  const u8 letters = u8(radix - 10);
  u8 invalid = 0;
  for (const char c : text) invalid |= u8(u8(c - '0') >= 10) & u8(u8(c - 'a') >= letters);
  return invalid == 0;
}

void view_text_range(TextDigitReader* reader) {
  const DigitRange range = ask_range(reader->digits, "Digits to View: ");
  print_digit_rows(digits_from(reader, range.start), range.start, range.count);
  print("\n\n");
}

void compress_text_file(AllocationHeap* heap, TextDigitReader* reader) {
  print("\n");
  // Has to precede the questions, as ask_digits_to_compress would otherwise repeat without end.
  if (reader->digits < min_file_digits) fatal_stop("\nToo few digits to be compressed.\n", 0);
  CompressedSet set;
  set.total_digits = ask_digits_to_compress(reader->digits);
  set.block_size = ask_digits_per_file(set.total_digits, reader->digits);
  set.long_name = ask_name("Specify a long name for this constant (ascii only):\n");
  set.short_name = ask_name("Specify a short name for this constant (ascii only):\n");
  set.directory = ask_line("Specify a destination directory (space = default directory):\n");
  // One leading space is enough; whatever was typed after it is dropped too.
  if (set.directory.starts_with(u' ')) set.directory.clear();
  set.stem = ask_line("Specify a filename (do not include extension):\n");
  print("What radix are these digits?\n\n  0 - Decimal\n  1 - Hexadecimal\n\n");
  const u32 radix = prompt_number<u32>("option: ", 0, 1) == 0 ? 10 : 16;

  constexpr std::string_view caption = "Compressing:  ";
  print("\n\n");
  print(caption);
  // The reader passes bytes on unjudged, so each run is tested against the chosen radix as it is
  // delivered. A wrong byte therefore shows up only when compressing reaches it. No seek is
  // needed, since opening left the reader at digit 0 and nothing has read from it since.
  const auto checked_digits = [=](u64 max) {
    const std::string_view digits = text_reader_next(reader, max);
    if (!all_digits(digits, radix)) fatal_message("Invalid Digit");
    return digits;
  };
  compress_digits(heap, set, radix, reader->head, checked_digits, caption);
  print_digit_count(caption, set.total_digits);
}

void viewer_text_menu(const char16_t* path) {
  print("Text File\n\n");
  AllocationHeap heap;
  heap_create(nullptr, &heap, text_heap_bytes);
  TextDigitReader reader;
  text_reader_open(&heap, &reader, path);

  print("Total Digits after decimal place: " + format_grouped(reader.digits) + "\n\n");
  print_file_text("First Digits:\n" + reader.head + "\n\n\n");
  if (ask_whether_to_view("Compress the digits into one or more .vrx file.")) {
    view_text_range(&reader);
  } else {
    compress_text_file(&heap, &reader);
  }
  // The reader's buffer lies in the heap, so the reader goes first.
  text_reader_close(&reader);
  heap_destroy(&heap);
}

void view_compressed_range(CompressedDigitReader* reader) {
  const DigitRange range = ask_range(reader->header.total_digits, "Digits to View: ");
  check_block_files(*reader, range.start, range.count);
  // Of a base without digits only the layout is shown.
  const u32 base = reader->header.base;
  if (base == 10 || base == 16) {
    print_digit_rows(digits_from(reader, range.start), range.start, range.count);
  } else {
    // There is no source to read from here, so the count must be 0.
    print_digit_rows({}, range.start, 0);
  }
  print("\n\n");
}

void decompress_range(CompressedDigitReader* reader, std::string_view first_digits) {
  const DigitRange range = ask_range(reader->header.total_digits, "Digits to Decompress: ");
  check_block_files(*reader, range.start, range.count);
  print("Enter the path of the destination file (no need to include .txt extension):\nPath: ");
  std::u16string path = read_line(max_typed_length);
  if (!path.ends_with(text_extension)) path += text_extension;

  AllocationHeap heap;
  heap_create(nullptr, &heap, decompression_heap_bytes);
  OutputFile file;
  output_file_open(&heap, &file, path.c_str());
  const auto write = [&](std::string_view text) { output_file_write(&file, text); };
  if (range.start == 0) {
    // With its integer part and point, the result is a complete text digit file.
    const usize point = first_digits.find('.');
    // Stored first digits of "3.14159" write "3.", and the copy below supplies everything after
    // the point. Without a point they are written whole. A range that starts later gets its bare
    // digits.
    write(point == first_digits.npos ? first_digits : first_digits.substr(0, point + 1));
  }

  constexpr std::string_view caption = "Decompressing:  ";
  print("\n");
  print(caption);
  // The 0 says that none of the counted digits are written yet: the range counts from the point,
  // so the integer part above is not among them.
  copy_digits(digits_from(reader, range.start), write, 0, range.count,
              digit_progress_start(caption));
  print_digit_count(caption, range.count);
  print("\n");
  output_file_close(&file);
  heap_destroy(&heap);
}

void viewer_compressed_menu(const char16_t* path) {
  print("Compressed Digit File\n\n");
  CompressedDigitReader reader;
  compressed_reader_open(nullptr, &reader, path);

  const CompressedHeader& header = reader.header;
  // The long name and the first digits may be absent from a header, so each is tested before it is
  // dereferenced. The later call to decompress_range relies on the second test.
  if (!header.name_long) fatal_invalid_file();
  print_file_text(*header.name_long + "\n\nTotal Digits: ");
  if (header.total_digits == 0) fatal_invalid_file();
  print(format_grouped(header.total_digits) + "\n\n\nFirst Digits:\n");
  if (!header.first_digits) fatal_invalid_file();
  print_file_text(*header.first_digits + "\n\n\n");
  print_file_text("Compressed by: " + header.program + " " + header.version + "\n\n");
  if (ask_whether_to_view("Decompress a range of digits to a text file.")) {
    view_compressed_range(&reader);
  } else {
    decompress_range(&reader, *header.first_digits);
  }
  compressed_reader_close(&reader);
}

}  // namespace

// The path alone selects the menu, before the file is opened, and whatever is not classed as text
// is read as compressed.
void digit_viewer() {
  print("vandrelith Digit Viewer v1.1 (fix 1)\n\n");
  print("Enter the path of the file (include .txt or .vrx extensions):\n");
  const std::u16string path = read_line(max_typed_length);
  print("\n\n");
  if (digit_file_kind(path) == DigitFileKind::text) {
    viewer_text_menu(path.c_str());
  } else {
    viewer_compressed_menu(path.c_str());
  }
}

}  // namespace vandrelith
