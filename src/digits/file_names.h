// The names of digit files.

#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

namespace vandrelith {

inline constexpr std::u16string_view text_extension = u".txt";
inline constexpr std::u16string_view compressed_extension = u".vrx";

// The most that is kept of a path or a name typed on the console.
inline constexpr usize max_typed_length = 1023;

enum class DigitFileKind { text, compressed };

// Goes by the extension; stops the program if it is neither of the two, or all there is.
DigitFileKind digit_file_kind(std::u16string_view path);

// The empty directory is the current one.
std::u16string path_in(std::u16string_view directory, std::u16string_view name);

// The files of a set differ only in their block number. It stands just before the extension, with
// as many digits as the highest one has.
usize block_number_width(u64 total_blocks);

// Whether that many units lie before the extension within the last component of the path.
bool has_room_for_block_number(std::u16string_view path, u64 total_blocks);

// The path of another file of the set that `path` belongs to.
std::u16string block_path(std::u16string path, u64 total_blocks, u64 block);

}  // namespace vandrelith
