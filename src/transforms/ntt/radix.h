// The transforms of 2, 4 and 8 elements, from which all longer ones are made.
//
// With w = omega^array.root(), the forward transform with offset t leaves
//     omega^(tk) * sum of x[j] * w^(jk)
// at the position that is k with its bits reversed. The offset is how the twiddles between the
// columns and the rows of a longer transform come for free. The inverse undoes all that, and leaves
// length * x[j].

#pragma once

#include "transforms/ntt/array.h"

namespace vandrelith {

enum class NttDirection { forward, inverse };

inline constexpr u32 ntt_radix_log2_max = 3;

// offset < array.root(), and 0 for two elements. The scratch is two elements. A forward transform
// whose upper half of elements is zero may say so with `upper_zero`, and then never reads them.
void ntt_radix(NttDirection direction, const NttArray& array, usize offset, u32* scratch,
               bool upper_zero = false);

}  // namespace vandrelith
