// The top of the splitting tree of e. Its halves run one after the other, each with all threads,
// and are packed away in between so that the largest products find their room in one piece.

#pragma once

#include "bignum/bigfloat.h"
#include "constants/e/exp_split.h"

namespace vandrelith {

using ExpFloats = ExpProducts<BigFloat>;

// The exact products of the terms 2 .. `terms`, which are to give p words, with 2^k threads. In Ram
// Only mode they are in RAM, and otherwise on disk.
ExpFloats exp_sum(AllocationHeap* heap, const ExpForm& form, u64 terms, u64 p, u32 k,
                  ComputationMode mode, bool show_progress);

// The heap that this and the final division need in Ram Only mode, for a result of `words` words.
u64 e_ram_bytes(const ExpForm& form, u64 words, u32 k);

}  // namespace vandrelith
