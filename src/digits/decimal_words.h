// A number in base 10^9, as the radix conversion delivers it, and the cursor through which the
// digit writers read it.

#pragma once

#include "platform/types.h"

namespace vandrelith {

inline constexpr u32 billion = 1'000'000'000;
inline constexpr u32 digits_per_decimal_word = 9;

// The sum of words[i] * 10^(9 (exponent + i)).
struct DecimalWords {
  u32* words;  // a guarded block, which the receiver releases
  i64 exponent;
  u64 count;  // the top word is not zero; 0 for the number zero
};

// Hands out the digits from the most significant end: nine per word, the leading zeros of the top
// word included, and then zeros for ever. Start it as {number.words, number.count}.
struct DecimalDigitCursor {
  const u32* words;
  u64 words_left;                             // words not yet started
  char digits[digits_per_decimal_word] = {};  // the word in progress
  u32 digits_left = 0;                        // at the end of `digits`
};

// Writes the next `count` digits as the characters '0' to '9'.
void decimal_cursor_read(DecimalDigitCursor* cursor, char* out, usize count);

}  // namespace vandrelith
