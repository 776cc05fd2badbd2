// Printing and prompting. Text is always printed as it is, never as a format.

#pragma once

#include <concepts>
#include <limits>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace vandrelith {

void print(std::string_view text);
void print(std::u16string_view text);

// "1,234,567", right-aligned in `width` columns. A width above 50 counts as none.
std::string format_grouped(u64 value, u32 width = 0);

// Three significant digits, rounded down, and a unit: "1.50 KB", "12.5 MB", " 512 GB".
std::string format_byte_size(u64 bytes);

// The value with a fixed number of decimals.
std::string format_fixed(double value, int decimals);

// These three return the number of characters printed.
u32 print_uint(u32 value);
u32 print_u64(u64 value);
u32 print_grouped(u64 value, u32 width = 0);

void print_byte_size(u64 bytes);

// "1.234 seconds  ( 0.000 hours )" and a line feed.
std::string format_seconds(double seconds);
void print_seconds(double seconds);

// "Press any key to continue . . . ". False if there is nobody to press one.
bool pause_console();

// All readers stop the program at the end of input.

// The next line that is not empty, cut to `max_length` units.
std::u16string read_line(usize max_length);

// The same, but what the line holds beyond `max_length` units is left for the next reader, as a
// line of its own.
std::u16string read_entry(usize max_length);

// Reads one line. False unless it is an unsigned decimal number of at most `max`.
bool read_number(u64* value, u64 max);

// Repeats the prompt until the answer is a number that fits T and satisfies `accept`.
template <std::unsigned_integral T, std::predicate<T> Accept>
T prompt_number(std::string_view prompt, Accept accept) {
  for (;;) {
    print(prompt);
    u64 value;
    if (read_number(&value, std::numeric_limits<T>::max()) && accept(T(value))) return T(value);
  }
}

// Repeats the prompt until the answer is a number in [min, max].
template <std::unsigned_integral T>
T prompt_number(std::string_view prompt, T min = 0, T max = std::numeric_limits<T>::max()) {
  return prompt_number<T>(prompt, [=](T value) { return min <= value && value <= max; });
}

// A number and an optional unit letter K, M, G, T, P or E. Saturates at 2^64 - 1.
u64 read_byte_size();

inline constexpr u32 max_threading_mode = 8;

// The menu that chooses k, for 2^k threads.
u32 select_threading_mode();

}  // namespace vandrelith
