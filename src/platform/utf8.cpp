// The decoder accepts only the shortest form of each code point and no surrogate, so that every
// byte it refuses travels as a lone surrogate and comes back out as it was.

#include "platform/utf8.h"

#include <bit>

#include "platform/types.h"

namespace vandrelith::platform {
namespace {

constexpr u32 high_surrogates = 0xD800;
constexpr u32 low_surrogates = 0xDC00;

// The first code point that needs 1, 2, 3 and 4 bytes, and the end of Unicode.
constexpr u32 first_of_length[] = {0, 0, 0x80, 0x800, 0x10000, 0x110000};

constexpr bool is_in(u32 surrogates, u32 c) { return c - surrogates < 0x400; }

// The length of the well-formed sequence at the start of the text, or 0.
usize decode(std::string_view text, u32* c) {
  const u8 lead = text[0];
  const usize length = std::countl_one(lead);
  *c = lead & (0x7F >> length);
  if (length == 0) return 1;
  if (length == 1 || length > 4 || length > text.size()) return 0;
  for (usize i = 1; i < length; ++i) {
    if ((text[i] & 0xC0) != 0x80) return 0;
    *c = *c << 6 | (text[i] & 0x3F);
  }
  const bool in_range = first_of_length[length] <= *c && *c < first_of_length[length + 1];
  return in_range && !is_in(high_surrogates, *c) && !is_in(low_surrogates, *c) ? length : 0;
}

}  // namespace

std::string to_utf8(std::u16string_view text) {
  std::string bytes;
  for (usize i = 0; i < text.size(); ++i) {
    u32 c = text[i];
    if (is_in(high_surrogates, c) && i + 1 < text.size() && is_in(low_surrogates, text[i + 1])) {
      c = 0x10000 + ((c - high_surrogates) << 10) + (text[++i] - low_surrogates);
    }
    if (c < 0x80 || c - (low_surrogates + 0x80) < 0x80) {
      bytes += char(c);
      continue;
    }
    u32 length = 2;
    while (c >= first_of_length[length + 1]) ++length;
    bytes += char(0xFF00 >> length | c >> 6 * (length - 1));
    while (--length > 0) bytes += char(0x80 | (c >> 6 * (length - 1) & 0x3F));
  }
  return bytes;
}

std::u16string to_utf16(std::string_view text) {
  std::u16string units;
  while (!text.empty()) {
    u32 c;
    usize length = decode(text, &c);
    if (length == 0) {
      c = low_surrogates + u8(text[0]);
      length = 1;
    }
    if (c >= 0x10000) {
      units += char16_t(high_surrogates + ((c - 0x10000) >> 10));
      c = low_surrogates + (c & 0x3FF);
    }
    units += char16_t(c);
    text.remove_prefix(length);
  }
  return units;
}

}  // namespace vandrelith::platform
