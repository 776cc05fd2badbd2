// The status line, padded to 63 columns. A percent sign is stored doubled, as in a format, and
// shown once.

#include "bignum/progress.h"

#include <algorithm>
#include <string>

#include "platform/clock.h"
#include "runtime/console.h"
#include "runtime/timing.h"

namespace vandrelith {

// Keeps one global trail of characters for a status line and rewrites that line in place on the
// console. Pushes and pops edit the trail, and a print joins caption, trail and count into one
// padded string. A reset comes first, since the elapsed time and the throttling read the clocks it
// stores.
ProgressLine progress_line;

namespace {

constexpr usize line_columns = 63;
constexpr i64 milliseconds_between_prints = 1000;

void push_text(std::string_view text) { std::ranges::for_each(text, progress_push_char); }

}  // namespace

void progress_reset() {
  progress_line = {start_timer(), platform::clock_milliseconds(), 0, {}, false};
}

void progress_push_char(char c) {
  // The length also counts characters that found no room, so that pops stay matched with pushes:
  // after 63 pushes the first pop returns 0 and the second returns text[61].
  if (progress_line.length < ProgressLine::capacity) progress_line.text[progress_line.length] = c;
  ++progress_line.length;
}

void progress_push_number(u64 n) { push_text(std::to_string(n)); }

void progress_push_percent(u64 n, u64 d) {
  // d must not be 0, and n * 100 must fit in 64 bits.
  progress_push_number(n * 100 / d);
  push_text("%%");
}

char progress_pop_char() {
  if (progress_line.length == 0) return 0;
  const u32 last = --progress_line.length;
  return last < ProgressLine::capacity ? progress_line.text[last] : '\0';
}

void progress_print(std::string_view caption, u64 n) {
  const std::string_view trail(progress_line.text,
                               std::min(progress_line.length, ProgressLine::capacity));
  std::string line = std::string(caption).append(trail);
  if (n != 0) line.append("    ( ").append(format_grouped(n)).append(" )");
  line.resize(std::max(line.size(), line_columns), ' ');
  // Stepping past each kept sign stops it from pairing with the next one: four signs become two,
  // not one.
  for (usize at = 0; (at = line.find("%%", at)) != line.npos; ++at) line.erase(at, 1);
  print('\r' + line);
}

void progress_print_throttled(std::string_view caption, u64 n) {
  const i64 now = platform::clock_milliseconds();
  if (progress_line.printed_once && now - progress_line.last_print < milliseconds_between_prints) {
    return;
  }
  progress_line.printed_once = true;
  progress_line.last_print = now;
  progress_print(caption, n);
}

void progress_clear() { print('\r' + std::string(line_columns, ' ') + '\r'); }

void progress_print_time() {
  progress_clear();
  print("Time:    ");
  print_seconds(elapsed_seconds(progress_line.start));
}

}  // namespace vandrelith
