// Reads the digits after the point of a text digit file. They are taken as they come: whether a
// byte is a digit at all is for the user of the reader to judge.

#pragma once

#include <cstdio>

#include "digits/digit_stream.h"
#include "runtime/heap.h"

namespace vandrelith {

struct TextDigitReader {
  std::FILE* file;
  u64 digits;        // bytes after the point
  std::string head;  // the first 63 bytes of the file, or as many as it has
  u64 offset;        // of the first digit after the point
  char* buffer;      // half of the heap's free space
  usize buffer_size;
  std::string_view buffered;  // read but not yet delivered
  u64 next_index;             // 0 is the first digit after the point
};

// Leaves the reader at digit 0. The point is the last "." of the head.
void text_reader_open(AllocationHeap* heap, TextDigitReader* reader, const char16_t* path);
void text_reader_close(TextDigitReader* reader);

void text_reader_seek(TextDigitReader* reader, u64 index);

// From 1 to `max` digits, as a DigitSource gives them. The reader is not at its end.
std::string_view text_reader_next(TextDigitReader* reader, u64 max);

// Seeks, and reads on from there.
DigitSource digits_from(TextDigitReader* reader, u64 index);

}  // namespace vandrelith
