// The error signal. A coefficient of a product is a sum of at most `length` products of two chunks,
// so it is below B^(n-1), and it is no longer than the product leaves room for. An element that
// went wrong anywhere in the forward transforms or in the element products spreads its error over
// all coefficients. If that error is dense, the top word of any of them shows it. But a product
// that is wrong in a single bit is wrong in a single bit of each coefficient, and may miss all top
// words. It cannot miss the coefficients at the end of the product, which are short or zero.

#include "transforms/ntt/sink.h"

#include <algorithm>

#include "words/words.h"

namespace vandrelith {
namespace {

bool words_are_zero(const u32* p, usize n) {
  u32 any = 0;
  for (usize i = 0; i < n; ++i) any |= p[i];
  return any == 0;
}

// The lowest word that counts, of something that starts at product word `at`.
usize words_below_window(const NttSink& sink, usize at) {
  return sink.start > at ? sink.start - at : 0;
}

}  // namespace

bool ntt_sink_write_element(const NttSink& sink, const NttArray& array, usize j, bool continues) {
  const usize n = array.n;
  const usize chunk = sink.chunk;
  assert(2 * chunk < n && array.log2_length < word_bits && (j > 0 || !continues));
  u32* const x = array[j];
  const usize at = j * chunk;
  if (at >= sink.end) return !words_are_zero(x, n + 1);
  const usize low = words_below_window(sink, at);
  if (low >= n) return false;

  // A sound coefficient times the length is below 2^N, so that its division is a plain shift. An
  // element that is not sound leaves no tail to the next, whose sums then stay within their words.
  const usize room = std::min(n - 1, sink.end - at);
  if (x[n] != 0 || words_shr(x, n, array.log2_length, x) != 0 ||
      !words_are_zero(x + room, n - room)) {
    std::fill(x + chunk, x + n, 0);
    return true;
  }

  // Words [low, stored) go to the window, and words [kept, n) stay as the tail.
  const usize stored = std::min(chunk, room);
  const usize kept = std::max(chunk, low);
  const u32* const tail = continues ? array[j - 1] + chunk : nullptr;
  u32 carry = 0;
  if (low < stored) {
    u32* const out = sink.words + (at + low - sink.start);
    if (continues) {
      carry = words_add(x + low, tail + low, stored - low, out);
    } else if (out != x + low) {
      std::copy(x + low, x + stored, out);
    }
  }
  // Each element of the chain is below B^(n-1), so its sum with the tails before it, which shrink
  // by B^chunk a step, is below B^n.
  if (continues && kept < n - chunk) {
    carry = words_add(x + kept, tail + kept, n - chunk - kept, x + kept, carry);
    no_carry(words_increment(x + n - chunk, chunk, carry));
  }
  return false;
}

bool ntt_sink_write_all(const NttSink& sink, const NttArray& array) {
  for (usize j = 0; j < array.length(); ++j) {
    if (ntt_sink_write_element(sink, array, j, j > 0)) return true;
  }
  return false;
}

void ntt_sink_add_block_tails(const NttSink& sink, const NttArray& array, u32 k) {
  const usize block = array.length() >> k;
  for (usize j = block; j < array.length() && j * sink.chunk < sink.end; j += block) {
    const usize at = j * sink.chunk;
    const usize low = words_below_window(sink, at);
    const usize high = std::min(array.n - sink.chunk, sink.end - at);
    if (low >= high) continue;
    u32* const out = sink.words + (at + low - sink.start);
    const u32 carry = words_add_n(out, array[j - 1] + sink.chunk + low, high - low);
    // The window ends at the top of the product, and is never above the true words.
    no_carry(words_increment(out + (high - low), sink.end - at - high, carry));
  }
}

}  // namespace vandrelith
