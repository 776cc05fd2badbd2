// The one shape in which digits travel: runs of characters, "0" to "9" and "a" to "f". Numbers in
// either base and files of either format all become a DigitSource, so that whatever writes, shows
// or compares digits is written once and pays for a call per run, not per digit.

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace vandrelith {

// Gives the next digits: at least one and at most `max`, valid until the next call. A source that
// has a fault ahead first delivers all that comes before it.
using DigitSource = std::function<std::string_view(u64 max)>;

using DigitSink = std::function<void(std::string_view digits)>;

// The next `count` digits, for counts that are small.
std::string take_digits(const DigitSource& source, usize count);

// The running count on the status line. It is shown at most once a second, and the clock is not
// even read until `interval` more digits have passed.
struct DigitProgress {
  std::string_view caption;
  std::string_view ending;
  u64 interval;
  u64 last_count;
  i64 last_print;  // milliseconds
};

inline constexpr u64 digit_progress_interval = 1 << 20;
inline constexpr std::string_view digits_written = "  digits written";

DigitProgress digit_progress_start(std::string_view caption,
                                   std::string_view ending = digits_written,
                                   u64 interval = digit_progress_interval);
void digit_progress_update(DigitProgress* progress, u64 count);

// Replaces the status line by the count. No line feed follows.
void print_digit_count(std::string_view caption, u64 count,
                       std::string_view ending = digits_written);

// Moves digits from the source to the sink until the count `done` has grown to `total`.
void copy_digits(const DigitSource& source, const DigitSink& sink, u64 done, u64 total,
                 DigitProgress progress);

}  // namespace vandrelith
