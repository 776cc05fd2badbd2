// Moving runs of digits from a source to a sink, and the status line that counts them on the way.

#include "digits/digit_stream.h"

#include "bignum/progress.h"
#include "platform/clock.h"
#include "runtime/console.h"

namespace vandrelith {

// A source may give fewer digits than asked for, so the loop asks again for the rest; a count of 0
// never calls it.
std::string take_digits(const DigitSource& source, usize count) {
  std::string digits;
  while (digits.size() < count) digits += source(count - digits.size());
  return digits;
}

DigitProgress digit_progress_start(std::string_view caption, std::string_view ending,
                                   u64 interval) {
  // Counting the start as a print keeps the status line unchanged for the first second.
  return {caption, ending, interval, 0, platform::clock_milliseconds()};
}

void digit_progress_update(DigitProgress* progress, u64 count) {
  constexpr i64 milliseconds_between_prints = 1000;
  if (count - progress->last_count < progress->interval) return;
  const i64 now = platform::clock_milliseconds();
  // This return leaves last_count alone, so once the interval has passed, later calls read the
  // clock until a print resets both.
  if (now - progress->last_print <= milliseconds_between_prints) return;
  progress->last_count = count;
  progress->last_print = now;
  print_digit_count(progress->caption, count, progress->ending);
}

void print_digit_count(std::string_view caption, u64 count, std::string_view ending) {
  progress_clear();
  print(caption);
  print_grouped(count);
  print(ending);
}

void copy_digits(const DigitSource& source, const DigitSink& sink, u64 done, u64 total,
                 DigitProgress progress) {
  while (done < total) {
    // The run is valid only until the source is called again, so the sink must use or copy it
    // before returning.
    const std::string_view digits = source(total - done);
    sink(digits);
    done += digits.size();
    digit_progress_update(&progress, done);
  }
}

}  // namespace vandrelith
