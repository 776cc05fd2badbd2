// A 2n-word number as its residues modulo B^n - 1 and B^n + 1, and back. The moduli are coprime and
// their product is B^2n - 1, so one product of that size can be had from two of half the size. And
// a number of any length modulo B^m - 1, for the products that need only that residue.

#pragma once

#include "platform/types.h"

namespace vandrelith {

// dst[0, n) = x mod (B^n - 1), where all ones also stands for zero, and dst[n, 2n) = x mod
// (B^n + 1). Returns the second residue's top word: 1 if it is B^n, else 0. No overlap.
u32 words_fold(const u32* x, usize n, u32* dst);

// dst[0, m) = x mod (B^m - 1), where all ones also stands for zero, for x of n words. No overlap.
void words_fold_cyclic(const u32* x, usize n, usize m, u32* dst);

// The inverse, in place. A multiple of B^2n - 1 comes back as zero or as all ones, whichever the
// first residue is.
void words_unfold(u32* v, usize n, u32 top);

}  // namespace vandrelith
