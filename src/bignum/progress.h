// The status line of a long computation: a caption, then a trail of characters that the nested
// steps push and pop as they descend and return, rewritten in place.
//
// There is one line and no lock. Only the thread at the top of a computation uses it; forked halves
// run with their progress switched off.

#pragma once

#include <string_view>

#include "platform/types.h"

namespace vandrelith {

struct ProgressLine {
  static constexpr u32 capacity = 62;

  i64 start;       // performance counter at the start of the step
  i64 last_print;  // milliseconds at the last throttled print
  u32 length;      // characters pushed; those beyond the capacity are only counted
  char text[capacity];
  bool printed_once;
};

extern ProgressLine progress_line;

// Empties the trail and starts the step's clock.
void progress_reset();

void progress_push_char(char c);
void progress_push_number(u64 n);

// floor(100 n / d) and a percent sign, which takes two places in the trail and one on the screen.
void progress_push_percent(u64 n, u64 d);

// 0 if the character was not stored.
char progress_pop_char();

// Shows the line, with n in parentheses unless it is 0.
void progress_print(std::string_view caption, u64 n = 0);

// The same, at most once a second.
void progress_print_throttled(std::string_view caption, u64 n = 0);

// Blanks the line and returns to its first column.
void progress_clear();

// Replaces the line by the time since the reset.
void progress_print_time();

// Keeps one character on the trail for the length of a scope, if progress is shown at all.
struct ProgressMark {
  const bool shown;

  ProgressMark(bool show_progress, char c) : shown(show_progress) {
    if (shown) progress_push_char(c);
  }
  ProgressMark(const ProgressMark&) = delete;
  ~ProgressMark() {
    if (shown) progress_pop_char();
  }
};

}  // namespace vandrelith
