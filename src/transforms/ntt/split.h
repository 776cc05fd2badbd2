// Cutting a number of chunk * length words into elements in a pass of its own, for the products
// that work inside their operands' memory. The elements may overlap the number as long as none of
// them covers a chunk that the walk has yet to read.

#pragma once

#include "transforms/ntt/array.h"

namespace vandrelith {

// Element j = chunk j, for a product modulo B^(chunk * length) - 1. Walks upward.
void ntt_split(const NttArray& array, const u32* words, usize chunk);

// Element j = chunk j times theta^j, where theta^length = -1, for a product modulo
// B^(chunk * length) + 1. The first walks upward, the second downward. The length divides 64n; the
// scratch is one element.
void ntt_split_weighted(const NttArray& array, const u32* words, usize chunk, u32* scratch);
void ntt_split_weighted_backward(const NttArray& array, const u32* words, usize chunk,
                                 u32* scratch);

}  // namespace vandrelith
