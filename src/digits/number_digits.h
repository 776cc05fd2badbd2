// A computed number as the digit writers see it, whichever base its words are in.

#pragma once

#include "bignum/bigfloat.h"
#include "digits/decimal_words.h"
#include "digits/digit_stream.h"

namespace vandrelith {

// A view of words in RAM, least significant first: of base 2^32 for radix 16, of base 10^9 for
// radix 10.
struct NumberDigits {
  u32 radix;
  const u32* words;
  u64 length;  // the top word is not zero; 0 for the number zero
  i64 top;     // words above the point
};

inline constexpr u32 digits_per_hex_word = 8;

inline NumberDigits number_digits(const BigFloat& x) {
  return {16, x.mantissa.words, x.mantissa.length, bigfloat_top(x)};
}

inline NumberDigits number_digits(const DecimalWords& x) {
  return {10, x.words, x.count, x.exponent + i64(x.count)};
}

inline u32 digits_per_word(const NumberDigits& x) {
  return x.radix == 16 ? digits_per_hex_word : digits_per_decimal_word;
}

// The digits from the top word down, its leading zeros included, and then zeros for ever.
DigitSource number_source(const NumberDigits& x);

// The digits of the top word without leading zeros. The number is not zero.
std::string top_word_digits(const NumberDigits& x);

// A number with a top of 0 or 1, cut at its point.
struct SplitNumber {
  std::string integer_part;  // "0" for a number below 1
  DigitSource fraction;
};

SplitNumber split_at_point(NumberDigits x);

}  // namespace vandrelith
