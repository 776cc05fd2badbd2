// Limb i holds words 2i and 2i + 1. The comparison runs over the longer of the two numbers, reading
// missing words as zeros.

#include "gmp_words.h"

#include <algorithm>

namespace vandrelith::bench {

Limbs to_limbs(const Words& words) {
  static_assert(sizeof(mp_limb_t) == 8, "GMP's limbs are two of our words");
  Limbs limbs((words.size() + 1) / 2);
  for (usize i = 0; i < words.size(); ++i) limbs[i / 2] |= mp_limb_t{words[i]} << (32 * (i % 2));
  return limbs;
}

bool same_number(const u32* words, usize n, const mp_limb_t* limbs, usize count) {
  for (usize i = 0; i < std::max(n, 2 * count); ++i) {
    const u32 ours = i < n ? words[i] : 0;
    const u32 theirs = i / 2 < count ? u32(limbs[i / 2] >> (32 * (i % 2))) : 0;
    if (ours != theirs) return false;
  }
  return true;
}

}  // namespace vandrelith::bench
