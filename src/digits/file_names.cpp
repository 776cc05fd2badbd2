// A block number is written over the last digits before the extension, so the files of a set are
// named from any one of them and never outside its directory.

#include "digits/file_names.h"

#include <cassert>

#include "runtime/fatal.h"

namespace vandrelith {

DigitFileKind digit_file_kind(std::u16string_view path) {
  if (path.size() > text_extension.size()) {
    if (path.ends_with(text_extension)) return DigitFileKind::text;
    if (path.ends_with(compressed_extension)) return DigitFileKind::compressed;
  }
  fatal_message("Unrecognized file extension.");
}

std::u16string path_in(std::u16string_view directory, std::u16string_view name) {
  std::u16string path(directory);
  if (!path.empty() && !path.ends_with(u'/') && !path.ends_with(u'\\')) path += u'/';
  return path.append(name);
}

usize block_number_width(u64 total_blocks) { return std::to_string(total_blocks - 1).size(); }

bool has_room_for_block_number(std::u16string_view path, u64 total_blocks) {
  const usize tail = block_number_width(total_blocks) + compressed_extension.size();
  return path.size() >= tail && path.find_first_of(u"/\\:", path.size() - tail) == path.npos;
}

std::u16string block_path(std::u16string path, u64 total_blocks, u64 block) {
  assert(block < total_blocks && has_room_for_block_number(path, total_blocks));
  usize position = path.size() - compressed_extension.size();
  for (usize left = block_number_width(total_blocks); left != 0; --left, block /= 10) {
    path[--position] = char16_t(u'0' + block % 10);
  }
  return path;
}

}  // namespace vandrelith
