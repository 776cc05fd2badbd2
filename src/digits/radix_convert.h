// The conversion of a computed number to base 10^9.

#pragma once

#include "digits/decimal_words.h"
#include "digits/radix_table.h"

namespace vandrelith {

// Converts |number|, from which the table was built, and leaves it released. The result is cut, not
// rounded, somewhat beyond `digits` significant digits; the secondary cutting parameters keep one
// word more, so that a verifying run does not cut where the first one did. Reports progress and
// time.
void base_convert(AllocationHeap* heap, DecimalWords* out, BigFloat* number, u64 digits,
                  RadixTable* table, bool secondary, ComputationMode mode, u32 levels);

}  // namespace vandrelith
