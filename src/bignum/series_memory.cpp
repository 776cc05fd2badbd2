// The estimates of the forked levels: each halves the words of its products and doubles how many
// are made at once.

#include "bignum/series_memory.h"

#include <algorithm>

#include "bignum/multiply.h"

namespace vandrelith {
namespace {

// The most that any of `depth` levels of forks over n words needs.
u64 forked_memory(u64 n, u32 depth) {
  u64 most = 0;
  for (u32 j = 1; j <= depth; ++j) {
    n = halved_words(n);
    most = std::max(most, mul_memory(n + series_slack_words, depth - j) << j);
  }
  return most;
}

}  // namespace

u64 series_memory(u64 n, u32 t) {
  return std::max(mul_memory(n + series_slack_words, t), t == 0 ? 0 : forked_memory(n, t + 2));
}

u64 series_memory_levels(u64 n, u32 t, u32 extra, u32 halvings) {
  const u64 top = mul_memory(n + series_slack_words, t);
  if (t == 0) return top;
  if (forks_reach_fft(halved_words(n + series_slack_words, halvings), t + 2 * extra)) ++halvings;
  return std::max(top, forked_memory(halved_words(n, halvings), t + extra));
}

}  // namespace vandrelith
