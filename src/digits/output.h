// Where a computed number becomes digit files. The settings say where they go, how many digits
// they hold and in which format; `stem` is the name without directory and extension.
//
// `integer_digits` is the length of the integer part in that base, 0 for a number below 1. Both
// operations return the seconds spent writing, which the conversion to decimal is no part of.

#pragma once

#include <string_view>

#include "digits/compute_settings.h"

namespace vandrelith {

struct RadixTable;

// Leaves the number in RAM.
double output_hex_digits(const ComputeSettings& settings, BigFloat* number,
                         std::u16string_view stem, u64 integer_digits);

// Consumes the number. `secondary` selects the conversion's secondary cutting parameters.
double output_dec_digits(const ComputeSettings& settings, BigFloat* number,
                         std::u16string_view stem, u64 integer_digits, RadixTable* table,
                         bool secondary);

}  // namespace vandrelith
