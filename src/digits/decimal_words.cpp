// Words become characters three digits at a time, by table: two divisions a word, not nine.

#include "digits/decimal_words.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vandrelith {
namespace {

// "000" to "999", padded so that an entry can be moved as one word.
constexpr auto triples = [] {
  std::array<std::array<char, 4>, 1000> table = {};
  for (u32 n = 0; n < table.size(); ++n) {
    table[n] = {char('0' + n / 100), char('0' + n / 10 % 10), char('0' + n % 10)};
  }
  return table;
}();

// Writes exactly nine characters: each triple overwrites the padding of the one before.
void spell_next_word(DecimalDigitCursor* cursor, char* out) {
  const u32 word = cursor->words_left != 0 ? cursor->words[--cursor->words_left] : 0;
  std::memcpy(out, &triples[word / 1'000'000], 4);
  std::memcpy(out + 3, &triples[word / 1000 % 1000], 4);
  std::memcpy(out + 6, &triples[word % 1000], 3);
}

// Delivers up to `count` digits of the word in progress and returns how many.
usize take_pending(DecimalDigitCursor* cursor, char* out, usize count) {
  const u32 taken = u32(std::min<usize>(count, cursor->digits_left));
  std::copy_n(std::end(cursor->digits) - cursor->digits_left, taken, out);
  cursor->digits_left -= taken;
  return taken;
}

}  // namespace

void decimal_cursor_read(DecimalDigitCursor* cursor, char* out, usize count) {
  usize done = take_pending(cursor, out, count);
  for (; count - done >= digits_per_decimal_word; done += digits_per_decimal_word) {
    spell_next_word(cursor, out + done);
  }
  if (done == count) return;
  spell_next_word(cursor, cursor->digits);
  cursor->digits_left = digits_per_decimal_word;
  take_pending(cursor, out + done, count - done);
}

}  // namespace vandrelith
