// A file written once from start to end. Writes go through to the disk, so they are gathered in a
// buffer of half the heap's free space: a file of many gigabytes takes only a few of them.

#pragma once

#include <string_view>

#include "platform/file.h"
#include "runtime/heap.h"

namespace vandrelith {

struct OutputFile {
  char16_t* name;
  platform::File handle;
  char* buffer;
  usize capacity;
  usize pending;  // bytes in the buffer, always fewer than capacity
};

// Creates or empties the file, retrying for as long as the user wants. Later errors are fatal.
void output_file_open(AllocationHeap* heap, OutputFile* file, const char16_t* name);

void output_file_write(OutputFile* file, const void* bytes, u64 count);
void output_file_write(OutputFile* file, std::string_view text);
void output_file_write_decimal(OutputFile* file, u64 value);
void output_file_flush(OutputFile* file);
void output_file_close(OutputFile* file);

}  // namespace vandrelith
