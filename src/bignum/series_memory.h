// The working memory of the products of a threaded divide-and-conquer over n words. At depth j
// there are 2^j products at once, each of a 2^j-th of the size; since small products need more
// memory per word than large ones, the most is not always needed at the top.

#pragma once

#include "platform/build.h"

namespace vandrelith {

// Numbers below this many words are merged from halves that the FFT multiplies.
inline constexpr u64 fft_merge_words = 2 * multiply_tuning.ntt_mul_min;

// What an operand may have beyond its share.
inline constexpr u64 series_slack_words = 100;

// A bound on each half of n words, taken `times` times over.
constexpr u64 halved_words(u64 n, u32 times = 1) {
  for (; times != 0; --times) n = n / 2 + 10;
  return n;
}

// Whether `depth` levels of forks take n words from above that size to below it.
constexpr bool forks_reach_fft(u64 n, u32 depth) {
  return n >= fft_merge_words && halved_words(n, depth) < fft_merge_words;
}

// With t thread levels and two more levels of forks.
u64 series_memory(u64 n, u32 t);

// With t + extra levels of forks, below `halvings` levels that do not fork; or below one more, if
// that is what the forks take to reach down to the FFT.
u64 series_memory_levels(u64 n, u32 t, u32 extra, u32 halvings);

}  // namespace vandrelith
