// Every run is found afresh from the index of its first digit: block, word, place in the word. So a
// seek is an assignment, and no half-used word has to be carried from one call to the next.

#include "digits/compressed_reader.h"

#include <algorithm>
#include <cassert>

#include "digits/file_names.h"
#include "digits/spelling.h"
#include "runtime/console.h"
#include "runtime/fatal.h"
#include "runtime/input_file.h"

namespace vandrelith {
namespace {

constexpr usize run_words = 4096;

// A header can claim more blocks than could be listed in a lifetime.
constexpr u64 max_missing_listed = 10'000;

void compressed_open_block(CompressedDigitReader* reader, u64 block) {
  if (reader->block_id == block) return;
  if (std::fclose(reader->file) != 0) fatal_stop("\nUnable to close file.\n");
  const std::u16string path = block_path(reader->path, reader->header.total_blocks, block);
  reader->file = platform::stream_open(path.c_str());
  if (!reader->file) fatal_stop("\nUnable to open file.\n");
  reader->block_id = block;
  reader->data_offset = compressed_skip_header(reader->file);
}

// From 1 to `max` digits of the open file, from its digit `index` on. The run ends before a word
// that is missing or invalid; only when that is its first does the program stop.
template <u32 radix>
std::string_view read_run(CompressedDigitReader* reader, u64 index, u64 max) {
  constexpr u32 length = digits_per_data_word(radix);
  const usize skipped = index % length;
  const usize wanted = usize(std::min<u64>(max, run_words * length - skipped));

  u64 words[run_words];
  const u64 offset = reader->data_offset + index / length * sizeof(u64);
  if (!platform::stream_seek(reader->file, offset)) fatal_read_error();
  const usize words_read =
      std::fread(words, sizeof(u64), (skipped + wanted + length - 1) / length, reader->file);
  if (words_read == 0) fatal_read_error();

  constexpr u64 max_word = radix_power(radix, length) - 1;  // modulo 2^64
  usize valid = 0;
  for (; valid < words_read && words[valid] <= max_word; ++valid) {
    spell<radix, length>(words[valid], reader->run + valid * length);
  }
  if (valid == 0) fatal_invalid_file();
  return {reader->run + skipped, std::min(wanted, valid * length - skipped)};
}

}  // namespace

void compressed_reader_open(AllocationHeap* heap, CompressedDigitReader* reader,
                            const char16_t* path) {
  reader->path = path;
  reader->file = platform::stream_open(path);
  if (!reader->file) fatal_message("Unable to open or create file.");
  reader->data_offset = compressed_read_header(reader->file, &reader->header);

  // The header decides how much of the path a block number replaces. That must not reach into the
  // directory, or a file could send the reader anywhere.
  const u64 total_blocks = reader->header.total_blocks;
  if (total_blocks > 1 && !has_room_for_block_number(reader->path, total_blocks)) {
    fatal_invalid_file();
  }
  reader->block_id = total_blocks == 1 ? std::optional<u64>(0) : std::nullopt;
  reader->next_index = 0;
  reader->run = heap_array<char>(heap, run_words * digits_per_data_word(10));
}

void compressed_reader_close(CompressedDigitReader* reader) {
  close_file_or_die(reader->file);
  heap_aligned_free(reader->run);
}

std::string_view compressed_next(CompressedDigitReader* reader, u64 max) {
  const CompressedHeader& header = reader->header;
  if (header.base != 10 && header.base != 16) fatal_message("Unrecognized Base");
  if (reader->next_index >= header.total_digits) fatal_message("No more digits left.");

  compressed_open_block(reader, reader->next_index / header.block_size);
  const u64 index = reader->next_index % header.block_size;
  max = std::min({max, header.block_size - index, header.total_digits - reader->next_index});
  const std::string_view digits =
      header.base == 16 ? read_run<16>(reader, index, max) : read_run<10>(reader, index, max);
  reader->next_index += digits.size();
  return digits;
}

DigitSource digits_from(CompressedDigitReader* reader, u64 index) {
  reader->next_index = index;
  return [reader](u64 max) { return compressed_next(reader, max); };
}

void check_block_files(const CompressedDigitReader& reader, u64 start, u64 count) {
  const CompressedHeader& header = reader.header;
  assert(count != 0 && count <= header.total_digits - start);
  if (header.total_blocks == 1) return;

  u64 missing = 0;
  const u64 last = (start + count - 1) / header.block_size;
  for (u64 block = start / header.block_size; block <= last; ++block) {
    const std::u16string path = block_path(reader.path, header.total_blocks, block);
    if (std::FILE* const file = platform::stream_open(path.c_str())) {
      close_file_or_die(file);
      continue;
    }
    if (missing == 0) print("The following missing file(s) are needed to access this range:\n");
    if (++missing > max_missing_listed) fatal_stop("...\n\n\n");
    print(path + u"\n");
  }
  if (missing != 0) fatal_stop("\n\n");
}

}  // namespace vandrelith
