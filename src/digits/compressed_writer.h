// Writes digits as one compressed file, or as a folder of block files.

#pragma once

#include "digits/compressed_format.h"
#include "digits/number_digits.h"

namespace vandrelith {

// What a set is called and how it is cut.
struct CompressedSet {
  std::string long_name;
  std::string short_name;  // begins the names of block files
  u64 total_digits;
  u64 block_size;
  std::u16string directory;  // empty for the current one
  std::u16string stem;       // of the only file, or of the folder
};

// Packs set.total_digits digits, which must all be valid in the radix, 10 or 16.
void compress_digits(AllocationHeap* heap, const CompressedSet& set, u32 radix,
                     const std::string& first_digits, const DigitSource& source,
                     std::string_view caption);

// The digits after the point of a number with at most one word above it and no zero word just
// below. Any other number, or fewer than 100 digits, stops the program before a file is made.
void write_compressed(AllocationHeap* heap, const NumberDigits& x, const CompressedSet& set,
                      std::string_view caption);

}  // namespace vandrelith
