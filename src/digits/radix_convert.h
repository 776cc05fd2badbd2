// The conversion of a computed number to base 10^9.

#pragma once

#include "digits/decimal_words.h"
#include "digits/radix_table.h"

namespace vandrelith {

// Converts |number| and leaves it released. The table was built from this number, or from one that
// is at most three words shorter. Reports progress and time.
//
// The result is cut, not rounded, somewhat beyond `digits` significant digits. The secondary
// cutting parameters keep one word more, so that a verifying run does not cut where the first one
// did.
void base_convert(AllocationHeap* heap, DecimalWords* out, BigFloat* number, u64 digits,
                  RadixTable* table, bool secondary, ComputationMode mode, u32 levels);

}  // namespace vandrelith
