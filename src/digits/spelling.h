// Between a word and its digits as characters, in base 10 or 16. Radix and length are template
// arguments, so every division is by a constant and every loop unrolls.

#pragma once

#include <array>
#include <cstring>

#include "platform/types.h"

namespace vandrelith {

constexpr u64 radix_power(u32 radix, u32 exponent) {
  return exponent == 0 ? 1 : radix * radix_power(radix, exponent - 1);
}

template <u32 radix>
inline constexpr auto digit_pairs = [] {
  constexpr const char* digit = "0123456789abcdef";
  std::array<std::array<char, 2>, radix* radix> pairs = {};
  for (u32 n = 0; n < pairs.size(); ++n) pairs[n] = {digit[n / radix], digit[n % radix]};
  return pairs;
}();

// Writes value < radix^length as exactly `length` characters. Halving keeps the chain of dependent
// divisions short, and all but the first few of them in 32 bits.
template <u32 radix, u32 length, class Word>
inline void spell(Word value, char* out) {
  if constexpr (length <= 2) {
    std::memcpy(out, digit_pairs<radix>[usize(value)].data() + 2 - length, length);
  } else {
    constexpr u32 low_length = length > 8 ? 8 : length > 4 ? 4 : 2;
    constexpr Word split = radix_power(radix, low_length);
    spell<radix, length - low_length>(value / split, out);
    spell<radix, low_length>(u32(value % split), out + length - low_length);
  }
}

// Letters have bit 6 set and count from 1 in the low four bits.
template <u32 radix>
constexpr u32 digit_value(char digit) {
  return u32(digit & 15) + (radix == 16 ? 9 * u32(digit >> 6) : 0);
}

// The value of `length` valid digits.
template <u32 radix, u32 length>
inline u64 parse_digits(const char* digits) {
  if constexpr (length == 1) {
    return digit_value<radix>(*digits);
  } else {
    constexpr u32 low_length = length / 2;
    constexpr u64 split = radix_power(radix, low_length);
    return parse_digits<radix, length - low_length>(digits) * split +
           parse_digits<radix, low_length>(digits + length - low_length);
  }
}

}  // namespace vandrelith
