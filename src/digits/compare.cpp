// Both formats read as characters, so one loop serves every pairing of files.

#include "digits/compare.h"

#include <algorithm>

#include "digits/compressed_reader.h"
#include "digits/file_names.h"
#include "digits/text_reader.h"
#include "runtime/console.h"
#include "runtime/fatal.h"

namespace vandrelith {
namespace {

// Asks for two paths, opens each file on a small heap of its own and counts how many leading
// digits agree. Opening a file turns it into a DigitSource, and count_matches pulls text from both
// sources without knowing their formats. It stops at the first difference or at the end of the
// shorter file.
constexpr u64 heap_bytes_per_file = 20 << 20;
constexpr std::string_view caption = "Comparing:  ";

// One side of the comparison. Only the reader of its kind is used.
struct DigitFile {
  std::u16string path;
  DigitFileKind kind;
  AllocationHeap heap;
  TextDigitReader text;
  CompressedDigitReader compressed;
  u64 digits;
  DigitSource source;
};

void digit_file_open(DigitFile* file) {
  heap_create(nullptr, &file->heap, heap_bytes_per_file);
  if (file->kind == DigitFileKind::text) {
    text_reader_open(&file->heap, &file->text, file->path.c_str());
    file->digits = file->text.digits;
    // Reader and source are given addresses inside the record, so compare_digits swaps the two
    // records before opening them, not after.
    file->source = digits_from(&file->text, 0);
  } else {
    compressed_reader_open(&file->heap, &file->compressed, file->path.c_str());
    file->digits = file->compressed.header.total_digits;
    file->source = digits_from(&file->compressed, 0);
  }
}

void digit_file_close(DigitFile* file) {
  if (file->kind == DigitFileKind::text) {
    text_reader_close(&file->text);
  } else {
    compressed_reader_close(&file->compressed);
  }
  // The heap goes last because the reader was opened on it.
  heap_destroy(&file->heap);
}

u64 count_matches(const DigitSource& first, const DigitSource& second, u64 count) {
  DigitProgress progress = digit_progress_start(caption, "  digits matched");
  u64 matched = 0;
  // The sources may return pieces of different lengths, so ahead keeps what the second has not yet
  // matched. If the first gives 100 characters and the second 60, the other 40 wait for the next
  // round.
  for (std::string_view ahead; matched < count;) {
    if (ahead.empty()) ahead = first(count - matched);
    const std::string_view run = second(ahead.size());
    if (!ahead.starts_with(run)) {
      // The index of the first difference within run is added to the digits already matched: 60
      // matched and a difference at index 2 give 62.
      return matched + u64(std::ranges::mismatch(run, ahead).in1 - run.begin());
    }
    ahead.remove_prefix(run.size());
    matched += run.size();
    digit_progress_update(&progress, matched);
  }
  return matched;
}

}  // namespace

void compare_digits() {
  DigitFile first = {}, second = {};
  print("Compare Digits\n\nEnter the paths of the files (include .txt or .vrx extensions):\n");
  print("Path 1: ");
  first.path = read_line(max_typed_length);
  first.kind = digit_file_kind(first.path);
  print("Path 2: ");
  second.path = read_line(max_typed_length);
  print("\n\n");
  second.kind = digit_file_kind(second.path);

  // Of a mixed pair the text file is opened first, whichever way round they were named.
  if (first.kind != second.kind && second.kind == DigitFileKind::text) std::swap(first, second);
  digit_file_open(&first);
  digit_file_open(&second);
  // After the swap a compressed first file means that both are compressed, so both headers have
  // been read. Pairs with a text file skip the base check.
  if (first.kind == DigitFileKind::compressed &&
      first.compressed.header.base != second.compressed.header.base) {
    fatal_message("Mismatching Base");
  }

  const u64 count = std::min(first.digits, second.digits);
  print_digit_count(caption, count_matches(first.source, second.source, count), "  digits match\n");
  digit_file_close(&first);
  digit_file_close(&second);
}

}  // namespace vandrelith
