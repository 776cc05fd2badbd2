// Each call spells only the words that its run covers, into a buffer small enough to stay in the
// cache, so that a number of any length is read without a copy of its digits.

#include "digits/number_digits.h"

#include <algorithm>
#include <cassert>

#include "digits/spelling.h"

namespace vandrelith {
namespace {

// Small enough to be still in the first-level cache when its receiver reads it.
constexpr usize run_digits = 16384;
using Run = std::array<char, run_digits>;

DigitSource hex_source(const NumberDigits& x) {
  return [x, next = u64{0}, run = Run{}](u64 max) mutable {
    const u64 first_word = next / digits_per_hex_word;
    const usize skipped = next % digits_per_hex_word;
    const usize count = usize(std::min<u64>(max, run_digits - skipped));
    for (usize i = 0; i * digits_per_hex_word < skipped + count; ++i) {
      const u32 word = first_word + i < x.length ? x.words[x.length - 1 - first_word - i] : 0;
      spell<16, digits_per_hex_word>(word, &run[i * digits_per_hex_word]);
    }
    next += count;
    return std::string_view(&run[skipped], count);
  };
}

DigitSource decimal_source(const NumberDigits& x) {
  return [cursor = DecimalDigitCursor{x.words, x.length}, run = Run{}](u64 max) mutable {
    const usize count = usize(std::min<u64>(max, run_digits));
    decimal_cursor_read(&cursor, run.data(), count);
    return std::string_view(run.data(), count);
  };
}

}  // namespace

DigitSource number_source(const NumberDigits& x) {
  return x.radix == 16 ? hex_source(x) : decimal_source(x);
}

std::string top_word_digits(const NumberDigits& x) {
  assert(x.length != 0);
  const std::string digits = take_digits(number_source(x), digits_per_word(x));
  return digits.substr(digits.find_first_not_of('0'));
}

SplitNumber split_at_point(NumberDigits x) {
  assert(x.top == 0 || x.top == 1);
  if (x.top == 0 || x.length == 0) return {"0", number_source(x)};
  const std::string integer_part = top_word_digits(x);
  --x.length;
  return {integer_part, number_source(x)};
}

}  // namespace vandrelith
