// The checksum of a benchmark record. It ties the recorded time to the other recorded values, so
// that an edited value or a typing error shows. It is no signature: anyone with the program can
// make one.
//
// Fold F: the XOR of the SHA-256 digests of the salt, the version text, the processor's brand,
// the frequency, k and the digit count, each folded to 64 bits, with the time's single-precision
// pattern XORed into its low half. The 128 bits are ~(top 4 bits of F | 60-bit salt), then the low
// 60 bits of F times base^salt modulo the prime. Whoever knows the typed values and the salt,
// which the first half carries, can undo the keying and the digests; what remains must be a bare
// 32-bit pattern.

#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace vandrelith {

// Records validate on every machine and in both programs only while these stay as they are.
inline constexpr u64 checksum_prime = 0xFFFF'FFFF'FFFF'FFC5;  // 2^64 - 59
inline constexpr u64 checksum_base = 0x9E37'79B9'7F4A'7C19;   // generates the prime's group
inline constexpr u32 salt_bits = 60;
inline constexpr u64 salt_mask = (u64{1} << salt_bits) - 1;

inline constexpr usize brand_bytes = 48;
using BrandBuffer = std::array<char, brand_bytes>;

// The values that a record states and the checksum covers, besides the time.
struct RecordValues {
  std::string_view version;  // empty for a record that names no version
  BrandBuffer brand;         // the text, zero-filled
  u64 frequency;             // Hz
  u32 k;
  u64 digits;
};

// Products and powers modulo checksum_prime; the operands may be any 64-bit values.
u64 checksum_mod_mul(u64 a, u64 b);
u64 checksum_mod_pow(u64 base, u64 e);

// The text up to its first NUL, at most 48 bytes, zero-filled.
BrandBuffer brand_buffer(std::string_view text);

// Leading blanks dropped and each run of blanks cut to one, then zero-filled to 48 bytes.
BrandBuffer collapse_blanks(std::string_view brand);

// The text up to the first NUL. A brand of 48 characters has none.
std::string brand_text(const BrandBuffer& brand);

// Takes the salt's 60 low bits. Gives 32 lowercase hexadecimal digits.
std::string make_checksum(const RecordValues& values, u64 salt, float seconds);

// The time that the checksum carries, or none when it does not belong to the values.
std::optional<float> checksum_time(const RecordValues& values, std::string_view checksum);

}  // namespace vandrelith
