// How the contents of a digit file reach the console.

#pragma once

#include "digits/digit_stream.h"

namespace vandrelith {

// Prints text that came from a file. Control characters, with which it could command the terminal,
// are shown as "?"; tabs and line ends are left alone.
void print_file_text(std::string text);

// Prints `count` digits, the first of which has the 0-based index `start`, in rows of five groups
// of ten. A digit's column depends only on its index, and a full row ends with its last position.
// With a count of 0 only the blanks before `start` in its row are printed.
void print_digit_rows(const DigitSource& source, u64 start, u64 count);

}  // namespace vandrelith
