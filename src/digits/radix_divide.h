// Division with remainder by a power of the radix table, for dividends at most three words longer
// than that power's square.

#pragma once

#include <span>

#include "digits/radix_table.h"

namespace vandrelith {

// The words of base 10^9 that a remainder modulo power[level] fills.
inline usize radix_level_words(const RadixTable& table, int level) {
  return usize(table.shape.level0_words << level);
}

// The integer in `words`, which may have leading zeros, as an operand that is only read.
BigInt bigint_view(std::span<u32> words);

// The highest level, from `level` down, whose power is at most n; -1 if there is none.
int radix_find_level(AllocationHeap* heap, BigInt* n, RadixTable* table, int level);

// `slot` holds an integer from power[level] up and below 10^(9 slot.size()). Leaves the remainder
// in its lowest radix_level_words and the quotient in the rest. Entries that are in RAM are only
// read, so any number of threads may share the table.
void divide_and_modulus_ram(AllocationHeap* heap, std::span<u32> slot, int level, RadixTable* table,
                            u32 levels);

// Replaces n, which is at least power[level], by the remainder. Only the operands of the current
// step are in RAM.
void divide_and_modulus_swap(AllocationHeap* heap, BigInt* n, BigInt* quotient, int level,
                             RadixTable* table, u32 levels);

}  // namespace vandrelith
