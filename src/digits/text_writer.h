// Writes a number as a text digit file: one line that ends with its last digit.

#pragma once

#include "digits/number_digits.h"

namespace vandrelith {

// Writes `count` digits, counted from the first that is not zero. The integer word, or the top word
// of a number that needs a scale factor, is written whole in any case. Zero is written as "0".
void write_text(AllocationHeap* heap, const NumberDigits& x, u64 count, const char16_t* path,
                std::string_view caption);

}  // namespace vandrelith
