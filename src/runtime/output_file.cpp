// The buffer goes to the file only when it is full, when it is flushed and when the file is
// closed.

#include "runtime/output_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "runtime/fatal.h"
#include "runtime/heap_string.h"

namespace vandrelith {
namespace {

// Collects small writes in one buffer and hands them to the file in large pieces. output_file_open
// must come first, since it sets up the buffer, capacity and pending count that the other calls
// share. The text and decimal writers end in the byte writer, which calls write_pending when the
// buffer fills; flush and close call it for the rest. Without the close, bytes still pending would
// not reach the file.
constexpr const char* sizing_failure = "\nOutput File Error: Unable to set file size.\n\n";

void write_pending(OutputFile* file, const char* failure) {
  if (!platform::file_write(file->handle, file->buffer, file->pending)) fatal_system_error(failure);
  file->pending = 0;
}

}  // namespace

void output_file_open(AllocationHeap* heap, OutputFile* file, const char16_t* name) {
  file->name = heap_wcsdup(heap, name);
  while (!platform::file_open(&file->handle, name, platform::Access::write)) {
    wait_before_retry("\nOutput File Error: Unable to create output file.\n\n");
  }
  file->capacity = std::min(heap_free_space(heap) / 2, platform::max_io_chunk);
  // A capacity of 0 would make each piece in output_file_write empty, and its loop would not end.
  if (file->capacity == 0) fatal_out_of_memory();
  file->buffer = heap_array<char>(heap, file->capacity);
  while (!platform::file_set_end(file->handle)) wait_before_retry(sizing_failure);
  file->pending = 0;
}

void output_file_write(OutputFile* file, const void* bytes, u64 count) {
  for (const char* next = static_cast<const char*>(bytes); count > 0;) {
    const usize piece = std::min<u64>(count, file->capacity - file->pending);
    std::memcpy(file->buffer + file->pending, next, piece);
    file->pending += piece;
    next += piece;
    count -= piece;
    // Emptied as soon as it is full, so the next piece has at least one byte. With capacity 100
    // and 90 pending, 250 bytes go as 10, 100, 100 and 40, and the last 40 wait.
    if (file->pending == file->capacity) {
      write_pending(file,
                    "\nOutput File Error: Error writing to output file.\n\n"
                    "Are you sure you have enough disk space?\n\n");
    }
  }
}

void output_file_write(OutputFile* file, std::string_view text) {
  output_file_write(file, text.data(), text.size());
}

void output_file_write_decimal(OutputFile* file, u64 value) {
  output_file_write(file, std::to_string(value));
}

void output_file_flush(OutputFile* file) {
  if (file->pending == 0) return;
  write_pending(file, "");
  platform::file_flush(file->handle);
}

void output_file_close(OutputFile* file) {
  write_pending(file, "");
  if (!platform::file_set_end(file->handle)) fatal_system_error(sizing_failure);
  if (!platform::file_close(file->handle)) {
    fatal_message("Output FIle Error: Unable to close output file.");
  }
  heap_aligned_free(file->name);
  heap_aligned_free(file->buffer);
}

}  // namespace vandrelith
