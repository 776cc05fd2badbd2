// Turning inverse-transformed elements back into a number inside their own memory: each is divided
// by the length and added at word j * chunk, chunk < n / 2. The array is used up.
//
// Each routine returns the error signal: true if an element cannot be a coefficient of a product,
// in which case the result is rubbish.

#pragma once

#include "transforms/ntt/array.h"

namespace vandrelith {

// The sum, which is known to fit in count <= chunk * length words. dst is array.data or lies
// outside the array.
[[nodiscard]] bool ntt_recombine_to(const NttArray& array, u32* dst, usize count, usize chunk);

// The sum modulo B^M - 1, M = chunk * length >= n - chunk, in M words from array.data on. Zero may
// come out as all ones.
[[nodiscard]] bool ntt_recombine_cyclic(const NttArray& array, usize chunk);

// The sum of the elements without the weights of ntt_split_weighted, modulo B^M + 1, in M + 1 words
// from array.data on. Word M is 1 for the value B^M and 0 otherwise. The scratch is two elements.
[[nodiscard]] bool ntt_recombine_negacyclic(const NttArray& array, usize chunk, u32* scratch);

}  // namespace vandrelith
