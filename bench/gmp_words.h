// GMP's view of our numbers. Ours are arrays of 32-bit words and GMP's of 64-bit limbs; two words
// make one limb, low word first, so an n-word number is ceil(n / 2) limbs with the same bits.

#pragma once

#include <gmp.h>

#include "support.h"

namespace vandrelith::bench {

using Limbs = std::vector<mp_limb_t>;

Limbs to_limbs(const Words& words);

// Whether words[0, n) and limbs[0, count) are the same number, leading zeros aside.
bool same_number(const u32* words, usize n, const mp_limb_t* limbs, usize count);

}  // namespace vandrelith::bench
