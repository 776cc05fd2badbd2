// The digits start after the last point in the first 63 bytes, so that a file of the general shape
// "base^top * 0.ddd" is read from its digits. One refill of half the heap serves many runs.

#include "digits/text_reader.h"

#include <algorithm>
#include <cassert>

#include "platform/file.h"
#include "runtime/fatal.h"
#include "runtime/input_file.h"

namespace vandrelith {

void text_reader_open(AllocationHeap* heap, TextDigitReader* reader, const char16_t* path) {
  const u64 size = file_size_of(path);
  reader->file = platform::stream_open(path);
  if (!reader->file) fatal_message("Unable to open or create file.");

  char head[63];
  reader->head.assign(head, std::fread(head, 1, sizeof head, reader->file));
  // A file that holds more than its size says (as some system files do) has no digit count.
  if (reader->head.size() > size) fatal_invalid_file();
  const usize point = reader->head.rfind('.');
  if (point == std::string::npos) {
    fatal_message("A decimal place was not found within the first 63 bytes of the file.");
  }
  reader->offset = point + 1;
  reader->digits = size - reader->offset;
  reader->buffer_size = usize(heap_free_space(heap) / 2);
  reader->buffer = heap_array<char>(heap, reader->buffer_size);
  text_reader_seek(reader, 0);
}

void text_reader_close(TextDigitReader* reader) {
  close_file_or_die(reader->file);
  heap_aligned_free(reader->buffer);
}

void text_reader_seek(TextDigitReader* reader, u64 index) {
  if (!platform::stream_seek(reader->file, reader->offset + index)) fatal_read_error();
  reader->next_index = index;
  reader->buffered = {};
}

std::string_view text_reader_next(TextDigitReader* reader, u64 max) {
  assert(reader->next_index < reader->digits);
  if (reader->buffered.empty()) {
    const usize wanted =
        usize(std::min<u64>(reader->buffer_size, reader->digits - reader->next_index));
    if (std::fread(reader->buffer, 1, wanted, reader->file) != wanted) fatal_read_error();
    reader->buffered = {reader->buffer, wanted};
  }
  const usize count = usize(std::min<u64>(max, reader->buffered.size()));
  const std::string_view digits = reader->buffered.substr(0, count);
  reader->buffered.remove_prefix(count);
  reader->next_index += count;
  return digits;
}

DigitSource digits_from(TextDigitReader* reader, u64 index) {
  text_reader_seek(reader, index);
  return [reader](u64 max) { return text_reader_next(reader, max); };
}

}  // namespace vandrelith
