// Numbers and digit files for the tests of the writers, the readers, the viewer and the comparison.

#pragma once

#include <string>
#include <string_view>

#include "bignum/bigfloat.h"
#include "digits/compute_settings.h"
#include "digits/decimal_words.h"
#include "support/harness.h"
#include "support/products.h"

namespace vandrelith {

// Pi to 167 hexadecimal and 200 decimal places.
inline constexpr std::string_view pi_hex =
    "3.243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c89452821e638d01377be5466cf34e9"
    "0c6cc0ac29b7c97c50dd3f84d5b5b54709179216d5d98979fb1bd1310ba698dfb5ac2ffd72d";
inline constexpr std::string_view pi_decimal =
    "3.141592653589793238462643383279502884197169399375105820974944592307816406286208998628034825"
    "342117067982148086513282306647093844609550582231725359408128481117450284102701938521105559644"
    "62294895493038196";

// The number that hexadecimal text such as "3.243f" or "0.0001" stands for, with at most one word
// above the point.
BigFloat hex_number(AllocationHeap* heap, std::string_view text);

// mantissa * B^exponent, the mantissa least significant word first.
BigFloat make_number(AllocationHeap* heap, WordSpan mantissa, i64 exponent);

// Settings that write to the current directory, in Ram Only mode and on one thread.
ComputeSettings digit_settings(AllocationHeap* heap, u64 digits_per_file = one_text_file);

// A text digit file of that many random digits after the point, in base 10 or 16.
std::string random_text(u64 digits, u32 radix, u32 seed = 1);

// Writes the header of a compressed file with the given lines between title and "EndHeader".
std::string compressed_header(std::string_view lines);

// The data word of 16 or 19 digits.
u64 data_word(std::string_view digits, u32 radix);

std::string little_endian(u64 word);

}  // namespace vandrelith
