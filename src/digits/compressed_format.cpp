// Anyone may have written the header that is read here. Unknown keys and any order of the lines are
// welcome; numbers that later become offsets, divisors and file names are checked.

#include "digits/compressed_format.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "runtime/fatal.h"

namespace vandrelith {
namespace {

// Far above any line that the program writes; it keeps the memory independent of the file's size.
constexpr usize max_line_length = 1 << 16;

// The same for the header as a whole, up to its zero byte: the program writes a few hundred bytes
// (names typed on lines of at most 1023 units), and a source without end is refused when it has
// given this much.
constexpr u64 max_header_bytes = u64{1} << 20;

// Adds the bytes consumed to *offset.
std::string read_header_line(std::FILE* stream, u64* offset) {
  std::string line;
  for (;;) {
    const int byte = std::getc(stream);
    ++*offset;
    if (byte == '\n') return line;
    if (byte == EOF || line.size() > max_line_length || *offset > max_header_bytes) {
      fatal_invalid_file();
    }
    if (byte != '\r') line += char(byte);
  }
}

// The offset just past the zero byte that ends the header, from the header's byte `offset` on.
u64 skip_to_data(std::FILE* stream, u64 offset) {
  for (;;) {
    const int byte = std::getc(stream);
    ++offset;
    if (byte == EOF || offset > max_header_bytes) fatal_stop("Invalid File\n");
    if (byte == 0) return offset;
  }
}

u64 header_number(std::string_view text, u64 max = std::numeric_limits<u64>::max()) {
  u64 value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value > max) fatal_invalid_file();
  return value;
}

void parse_header_line(std::string_view line, CompressedHeader* header) {
  const std::string_view key = line.substr(0, line.find('\t'));
  const std::string_view value = line.substr(std::min(key.size() + 1, line.size()));
  if (key == "NameLong:") header->name_long = value;
  if (key == "NameShort:") header->name_short = value;
  if (key == "Base:") header->base = u32(header_number(value, std::numeric_limits<i32>::max()));
  if (key == "FirstDigits:") header->first_digits = value;
  if (key == "TotalDigits:") header->total_digits = header_number(value);
  if (key == "Program:") header->program = value;
  if (key == "Version:") header->version = value;
  if (key == "Blocksize:") header->block_size = header_number(value);
  if (key == "TotalBlocks:") header->total_blocks = header_number(value);
  // Only checked: blocks are found by their file names.
  if (key == "BlockID:") header_number(value, std::numeric_limits<u32>::max());
}

}  // namespace

std::string header_text(std::string text) {
  std::ranges::replace_if(
      text, [](char c) { return c == '\n' || c == '\r' || c == '\0'; }, '?');
  return text;
}

void compressed_write_header(OutputFile* file, const CompressedHeader& header, u64 block_id) {
  const auto line = [file](const std::string& text) { output_file_write(file, text + "\r\n"); };
  line("#Compressed Digit File");
  line("");
  line("FileVersion:\t1.0.0");
  line("");
  line("NameLong:\t" + header_text(header.name_long.value_or("")));
  line("NameShort:\t" + header_text(header.name_short));
  line("Base:\t" + std::to_string(header.base));
  line("FirstDigits:\t" + header_text(header.first_digits.value_or("")));
  line("TotalDigits:\t" + std::to_string(header.total_digits));
  line("");
  line("Program:\t" + header.program);
  line("Version:\t" + header.version);
  line("");
  line("Blocksize:\t" + std::to_string(header.block_size));
  line("TotalBlocks:\t" + std::to_string(header.total_blocks));
  line("");
  line("BlockID:\t" + std::to_string(block_id));
  line("");
  line("EndHeader");
  line("");
  output_file_write(file, "\0", 1);
}

u64 compressed_read_header(std::FILE* stream, CompressedHeader* header) {
  *header = {};
  u64 offset = 0;
  read_header_line(stream, &offset);  // the title, whatever it says
  for (std::string line; (line = read_header_line(stream, &offset)) != "EndHeader";) {
    parse_header_line(line, header);
  }
  offset = skip_to_data(stream, offset);
  if (header->block_size == 0 ||
      header->total_blocks != block_count(header->total_digits, header->block_size)) {
    fatal_invalid_file();
  }
  return offset;
}

u64 compressed_skip_header(std::FILE* stream) { return skip_to_data(stream, 0); }

}  // namespace vandrelith
