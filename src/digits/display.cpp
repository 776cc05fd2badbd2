// Rows are built as text, blanks and group gaps included, so that a row from a file and a row of
// the layout alone pass through the same filter for control characters.

#include "digits/display.h"

#include <algorithm>

#include "runtime/console.h"

namespace vandrelith {

void print_file_text(std::string text) {
  u8 previous = 0;
  for (char& c : text) {
    const u8 byte = u8(c);
    const bool layout = c == '\t' || c == '\n' || c == '\r';
    const bool ascii_control = byte < 0x20 || byte == 0x7f;
    const bool utf8_control = previous == 0xc2 && byte >= 0x80 && byte < 0xa0;  // U+0080 to U+009F
    if ((ascii_control && !layout) || utf8_control) c = '?';
    previous = byte;
  }
  print(text);
}

void print_digit_rows(const DigitSource& source, u64 start, u64 count) {
  constexpr usize group_digits = 10;
  constexpr usize row_digits = 50;

  // The first row is printed even without digits: its positions before the start are blanks.
  u64 position = start;
  const u64 end = start + count;
  do {
    const usize blanks = position % row_digits;
    const usize shown = usize(std::min<u64>(row_digits - blanks, end - position));
    const std::string cells = std::string(blanks, ' ') + take_digits(source, shown);
    position += shown;

    std::string row;
    for (usize i = 0; i < cells.size(); ++i) {
      row += cells[i];
      if ((i + 1) % group_digits == 0) row += ' ';
    }
    if (cells.size() == row_digits) row += " :  " + format_grouped(position) + "\n";
    print_file_text(row);
  } while (position < end);
}

}  // namespace vandrelith
