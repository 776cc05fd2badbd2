// Reads the digits of a compressed file, or of the whole set when it is given any one block file.

#pragma once

#include "digits/compressed_format.h"
#include "digits/digit_stream.h"

namespace vandrelith {

struct CompressedDigitReader {
  CompressedHeader header;  // of the file that was named; the others' are not parsed
  std::u16string path;      // of that file
  std::FILE* file;
  std::optional<u64> block_id;  // of `file`; none while that is a block file known only by its name
  u64 data_offset;              // in `file`
  u64 next_index;               // 0 is the first digit after the point
  char* run;                    // the digits last delivered
};

// Leaves the reader at digit 0 of the set. The heap is null for malloc.
void compressed_reader_open(AllocationHeap* heap, CompressedDigitReader* reader,
                            const char16_t* path);
void compressed_reader_close(CompressedDigitReader* reader);

// From 1 to `max` digits, as a DigitSource gives them. Stops the program at the end of the set, and
// in a base other than 10 and 16.
std::string_view compressed_next(CompressedDigitReader* reader, u64 max);

// Seeks, and reads on from there.
DigitSource digits_from(CompressedDigitReader* reader, u64 index);

// Stops the program, with a list of them, if block files that hold these digits are missing.
void check_block_files(const CompressedDigitReader& reader, u64 start, u64 count);

}  // namespace vandrelith
