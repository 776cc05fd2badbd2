// SHA-256, as FIPS 180-4 defines it, of messages of whole bytes.

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace vandrelith {

// The words H0 to H7.
using Sha256Digest = std::array<u32, 8>;

// A message being hashed piece by piece.
struct Sha256 {
  // The fractions of the square roots of the first 8 primes.
  Sha256Digest state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::array<u8, 64> block = {};  // holds the last length % 64 bytes
  u64 length = 0;
};

void sha256_update(Sha256* hash, std::string_view bytes);
Sha256Digest sha256_finish(Sha256 hash);

Sha256Digest sha256(std::string_view bytes);

// 8 and 64 lowercase hexadecimal digits.
std::string u32_to_hex(u32 value);
std::string sha256_to_hex(const Sha256Digest& digest);

}  // namespace vandrelith
