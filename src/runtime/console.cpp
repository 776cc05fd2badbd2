// Printing through the platform's terminal, and the readers, which take whole lines and parse
// them here.

#include "runtime/console.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <utility>

#include "platform/system.h"
#include "platform/terminal.h"

namespace vandrelith {
namespace {

// The index is the power of 1024. The largest u64 comes out as "15.9 EB", so format_byte_size
// never needs a unit past the last.
constexpr const char* byte_size_units[] = {" bytes", " KB", " MB", " GB", " TB", " PB", " EB"};
constexpr u64 saturated = ~u64{0};

u32 print_counted(const std::string& text) {
  print(text);
  return u32(text.size());
}

// scaled / 10^decimals, written out.
std::string with_point(u64 scaled, usize decimals) {
  std::string text = std::to_string(scaled);
  // Zeros pad the text until a digit stands before the point: 97 with two decimals becomes "097",
  // then "0.97".
  if (text.size() <= decimals) text.insert(0, decimals + 1 - text.size(), '0');
  return text.insert(text.size() - decimals, 1, '.');
}

// What a text entry left of its line, which the next reader takes first.
std::u16string left_over;

// A line ends at a NUL too, so that it means the same to every later user.
std::u16string next_line() {
  // The exchange empties left_over, so the rest of an entry is handed out once before the terminal
  // is read again.
  if (!left_over.empty()) return std::exchange(left_over, {});
  std::u16string line;
  if (!platform::terminal_read_line(&line)) {
    print("\nUnexpected end of input.\n");
    platform::exit_process(1);
  }
  // Leading NULs are dropped first, or the cut at the next NUL would leave nothing: NUL, "ab",
  // NUL, "c" gives "ab".
  line.erase(0, line.find_first_not_of(u'\0'));
  return line.substr(0, line.find(u'\0'));
}

// The next line that is not empty.
std::u16string next_entry_line() {
  std::u16string line;
  while (line.empty()) line = next_line();
  return line;
}

void skip_any_of(std::u16string_view characters, std::u16string_view* text) {
  // With nothing else in the text the search returns npos, and min turns that into the whole
  // length, which remove_prefix needs.
  text->remove_prefix(std::min(text->find_first_not_of(characters), text->size()));
}

bool starts_with_digit(std::u16string_view text) {
  return !text.empty() && text[0] >= u'0' && text[0] <= u'9';
}

// Takes the digits off the front of the text. False if their value does not fit.
bool take_number(std::u16string_view* text, u64* value) {
  bool fits = true;
  // The loop goes on after an overflow, so the text is left at the first non-digit either way.
  // Without any digit the value is 0 and counts as fitting.
  for (*value = 0; starts_with_digit(*text); text->remove_prefix(1)) {
    const u32 digit = text->front() - u'0';
    // Tested before multiplying, because the product would wrap: after 1844674407370955161 a 5
    // still fits, a 6 does not.
    fits = fits && *value <= (saturated - digit) / 10;
    *value = *value * 10 + digit;
  }
  return fits;
}

}  // namespace

void print(std::string_view text) { platform::terminal_write(text); }
void print(std::u16string_view text) { platform::terminal_write(text); }

std::string format_grouped(u64 value, u32 width) {
  constexpr u32 max_width = 50;
  std::string text = std::to_string(value);
  // Working from the right keeps the positions still to come valid: 1234567 becomes "1234,567",
  // then "1,234,567". Stopping at 3 avoids a leading comma.
  for (usize group = text.size(); group > 3;) text.insert(group -= 3, 1, ',');
  if (text.size() < width && width <= max_width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string format_byte_size(u64 bytes) {
  if (bytes < 1000) return std::to_string(bytes) + byte_size_units[0];

  // The amount is v / 1024 units.
  u64 v = bytes;
  usize unit = 1;
  // v stays in 1024ths of the unit to keep the fraction, and ends below 2^20, so 100 * v cannot
  // overflow. 1536 bytes give 150, printed as "1.50 KB".
  for (; v >= 1024 * u64{1024}; v /= 1024) ++unit;
  const u64 whole = v / 1024;
  if (whole < 10) return with_point(100 * v / 1024, 2) + byte_size_units[unit];
  if (whole < 100) return with_point(10 * v / 1024, 1) + byte_size_units[unit];
  if (whole < 1000) return format_grouped(whole, 4) + byte_size_units[unit];
  // From 1000 to 1023 a fourth digit would be needed, so the next unit is used: 1010 KB becomes
  // "0.98 MB".
  return with_point(100 * whole / 1024, 2) + byte_size_units[unit + 1];
}

std::string format_fixed(double value, int decimals) {
  // The first call only measures; the second writes, its size counting the terminating NUL that
  // the string already has room for.
  std::string text(std::snprintf(nullptr, 0, "%0.*f", decimals, value), '\0');
  std::snprintf(text.data(), text.size() + 1, "%0.*f", decimals, value);
  return text;
}

u32 print_uint(u32 value) { return print_u64(value); }
u32 print_u64(u64 value) { return print_counted(std::to_string(value)); }
u32 print_grouped(u64 value, u32 width) { return print_counted(format_grouped(value, width)); }

void print_byte_size(u64 bytes) { print(format_byte_size(bytes)); }

std::string format_seconds(double seconds) {
  return format_fixed(seconds, 3) + " seconds  ( " + format_fixed(seconds / 3600, 3) + " hours )\n";
}

void print_seconds(double seconds) { print(format_seconds(seconds)); }

bool pause_console() {
  print("Press any key to continue . . . ");
  const bool pressed = platform::terminal_wait_for_key();
  print("\n");
  return pressed;
}

std::u16string read_line(usize max_length) { return next_entry_line().substr(0, max_length); }

std::u16string read_entry(usize max_length) {
  std::u16string line = next_entry_line();
  // With a limit of 4, "abcdef" returns "abcd" and leaves "ef". Nothing can be overwritten here,
  // since next_line has just emptied left_over.
  if (line.size() > max_length) left_over = line.substr(max_length);
  line.resize(std::min(line.size(), max_length));
  return line;
}

bool read_number(u64* value, u64 max) {
  constexpr std::u16string_view blanks = u" \t";
  const std::u16string line = next_line();
  std::u16string_view rest = line;
  skip_any_of(blanks, &rest);
  // An empty line fails here instead of being skipped, so prompt_number shows its prompt again. A
  // sign fails too.
  if (!starts_with_digit(rest) || !take_number(&rest, value)) return false;
  skip_any_of(blanks, &rest);
  // Anything but blanks after the number rejects the line, as in "12 3". The value has been
  // written even when the result is false.
  return rest.empty() && *value <= max;
}

u64 read_byte_size() {
  const std::u16string line = read_line(255);
  std::u16string_view rest = line;
  u64 value;
  if (!take_number(&rest, &value)) return saturated;
  skip_any_of(u" ", &rest);

  constexpr std::u16string_view unit_letters = u"KkMmGgTtPpEe";
  const usize letter = rest.empty() ? unit_letters.npos : unit_letters.find(rest[0]);
  // Each unit has two neighbouring letters, so halving the index pairs them: 'm' at 3 gives 20
  // bits. An unknown letter shifts by nothing, and whatever follows the first letter is ignored,
  // so "4 GB" reads as "4G".
  const int shift = letter == unit_letters.npos ? 0 : 10 * int(letter / 2 + 1);
  // The shift loses no bits while the value has at least that many leading zeros: 15E fits, 16E
  // would be 2^64 and saturates.
  return std::countl_zero(value) < shift ? saturated : value << shift;
}

u32 select_threading_mode() {
  print(
      "Select a threading mode: \n\n"
      " k      Threads\n\n"
      " 0            1  (no multi-threading)\n"
      " 1            2\n"
      " 2            4\n"
      " 3            8\n"
      " 4           16\n"
      "...         ...      ...\n\n"
      "For maximum efficiency, you should use at least as many threads as\n"
      "your system can simultaneously process.\n\n"
      "Note that if the threading mode is at least k = 1 (2 or more threads),\n"
      "vandrelith will create and use MORE threads than what is specified.\n\n"
      "If you wish to obtain benchmarks using fewer threads than your system\n"
      "can support (e.g. 2 threads on a quad-core), you will need to go to\n"
      "Task Manager -> Processor Affinity, and uncheck the cores that you do\n"
      "not want vandrelith to use.\n\n"
      "Otherwise, vandrelith will end up using more cores than what you specify.\n");
  const u32 k = prompt_number<u32>("\nk = ", 0, max_threading_mode);
  print("\n");
  return k;
}

}  // namespace vandrelith
