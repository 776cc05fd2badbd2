// Arithmetic on single elements of the ring modulo 2^N + 1 (see array.h).

#pragma once

#include "platform/types.h"

namespace vandrelith {

// out = product modulo 2^N + 1, in normal form, for a product of 2n words.
void ntt_reduce_product(const u32* product, usize n, u32* out);

}  // namespace vandrelith
