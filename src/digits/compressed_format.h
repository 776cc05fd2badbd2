// The compressed digit file: a header of "Key:<TAB>value" lines ending in CR LF, the line
// "EndHeader", a zero byte, and the digits after the point packed into little-endian 64-bit words,
// 19 decimal or 16 hexadecimal digits to a word, the first digit the most significant. Each file
// ends with one more word, its last digits completed with zeros, even when none are left over. A
// long number may be cut into a set of such files in one folder, one per block of digits, whose
// names differ only in the block number just before the extension.

#pragma once

#include <bit>
#include <cstdio>
#include <optional>
#include <string>

#include "runtime/input_file.h"
#include "runtime/output_file.h"

namespace vandrelith {

static_assert(std::endian::native == std::endian::little, "data words are stored as they are");

constexpr u32 digits_per_data_word(u32 radix) { return radix == 16 ? 16 : 19; }

// What the files of a set say about it. A number that a header lacks is 0.
struct CompressedHeader {
  std::optional<std::string> name_long = {};
  std::string name_short = {};
  u32 base = 0;
  std::optional<std::string> first_digits = {};
  u64 total_digits = 0;
  std::string program = {};
  std::string version = {};
  u64 block_size = 0;
  u64 total_blocks = 0;
};

// A set has at least one file.
constexpr u64 block_count(u64 total_digits, u64 block_size) {
  return total_digits == 0 ? 1 : (total_digits - 1) / block_size + 1;
}

// The text with a "?" for each byte that would end its header line, or the header.
std::string header_text(std::string text);

void compressed_write_header(OutputFile* file, const CompressedHeader& header, u64 block_id);

// Both read a stream from its start and return the offset of its first data word. The first stops
// the program unless the numbers are well formed and agree with each other.
u64 compressed_read_header(std::FILE* stream, CompressedHeader* header);
u64 compressed_skip_header(std::FILE* stream);

}  // namespace vandrelith
