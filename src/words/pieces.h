// A long operand times a short one as a row of balanced products, which is what every method
// beyond the schoolbook's is good at.

#pragma once

#include <algorithm>

#include "words/words.h"

namespace vandrelith {

// out[0, a + b) = p * q for a >= b >= 1, with p cut into pieces of b words.
//
// multiply(piece, length, product) writes the length + b words of piece * q. If it returns false,
// so does this routine, at once. Only the top piece can be shorter than b; it is done first, before
// the b words at `saved` are in use.
template <class Multiply>
bool mul_by_pieces(const u32* p, usize a, usize b, u32* out, u32* saved, Multiply multiply) {
  assert(a >= b && b != 0);
  usize at = (a - 1) / b * b;
  if (!multiply(p + at, a - at, out + at)) return false;
  for (; at != 0; at -= b) {
    std::copy_n(out + at, b, saved);
    if (!multiply(p + at - b, b, out + at - b)) return false;
    words_add_inplace(out + at, saved, b);
  }
  return true;
}

}  // namespace vandrelith
