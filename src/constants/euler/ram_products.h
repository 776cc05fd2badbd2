// The products that a disk merge of Series A and B still forms in RAM. A product goes to disk only
// when both operands are long and neither is more than four times as long as the other. In the
// rising half, the merge of a chunk (a, b] onto the running sum (0, a] multiplies the chunk's A,
// nearly as long as the precision at b, by a!, which near the bottom of the half is only a little
// shorter than a quarter of that: such a product needs both operands, its result and a transform of
// their length in the heap at once, more than any product on disk.

#pragma once

#include "platform/types.h"

namespace vandrelith {

struct EulerRamProduct {
  u64 longer;  // words of the operands
  u64 shorter;
  u64 kept;   // words of the result
  u64 bytes;  // of heap, while it is formed
};

// The product that needs the most heap among those of the disk merges of the rising half and of the
// join of the two halves, for a sum to p words with n = 2^k; its lengths from ln x! (std::lgamma).
EulerRamProduct euler_largest_ram_product(u64 p, u32 k, u32 levels);

}  // namespace vandrelith
