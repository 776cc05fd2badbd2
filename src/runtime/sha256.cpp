// The compression function of FIPS 180-4 over 64-byte blocks, and the padding of the last one.

#include "runtime/sha256.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vandrelith {
namespace {

// The fractions of the cube roots of the first 64 primes.
constexpr u32 round_constants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

void sha256_compress(const std::array<u8, 64>& block, Sha256Digest* state) {
  using std::rotr;
  u32 w[64];
  // The words are big-endian whatever the machine: bytes 61 62 63 80 give 0x61626380.
  for (u32 t = 0; t < 16; t++) {
    const u8* const bytes = &block[4 * t];
    w[t] = u32(bytes[0]) << 24 | u32(bytes[1]) << 16 | u32(bytes[2]) << 8 | bytes[3];
  }
  for (u32 t = 16; t < 64; t++) {
    // The last term is a plain shift, not a rotation, and binds tighter than the exclusive or.
    const u32 sigma0 = rotr(w[t - 15], 7) ^ rotr(w[t - 15], 18) ^ w[t - 15] >> 3;
    const u32 sigma1 = rotr(w[t - 2], 17) ^ rotr(w[t - 2], 19) ^ w[t - 2] >> 10;
    w[t] = sigma1 + w[t - 7] + sigma0 + w[t - 16];
  }

  Sha256Digest working = *state;
  for (u32 t = 0; t < 64; t++) {
    // The binding copies the array, so the names keep the old values while working is replaced
    // below.
    const auto [a, b, c, d, e, f, g, h] = working;
    const u32 choice = (e & f) ^ (~e & g);
    const u32 majority = (a & b) ^ (a & c) ^ (b & c);
    const u32 t1 =
        h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + choice + round_constants[t] + w[t];
    const u32 t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + majority;
    working = {t1 + t2, a, b, c, d + t1, e, f, g};
  }
  // Adding the state from before the rounds keeps the compression from being run backwards.
  for (u32 i = 0; i < 8; i++) (*state)[i] += working[i];
}

}  // namespace

void sha256_update(Sha256* hash, std::string_view bytes) {
  while (!bytes.empty()) {
    // The length alone tells how full the block is. At length 60, 100 more bytes go in as 4, 64
    // and 32; a block is compressed the moment it fills, so the free part is never empty here.
    const usize filled = usize(hash->length % 64);
    const usize count = std::min(64 - filled, bytes.size());
    std::memcpy(&hash->block[filled], bytes.data(), count);
    bytes.remove_prefix(count);
    hash->length += count;
    if (filled + count == 64) sha256_compress(hash->block, &hash->state);
  }
}

// The padding is a one bit, zeros up to 8 bytes before the end of a block, and the length in bits.
Sha256Digest sha256_finish(Sha256 hash) {
  // The subtraction may wrap, which does no harm because 64 divides 2^64. A length of 55 needs 1
  // byte, and 8 more end the block; a length of 56 needs 64, so the padding runs into a second
  // block.
  std::string padding(1 + usize((55 - hash.length) % 64), '\0');
  padding[0] = '\x80';
  // Highest byte first. It must be taken before the update below, which adds the padding to the
  // length.
  for (int shift = 56; shift >= 0; shift -= 8) padding += char(8 * hash.length >> shift);
  sha256_update(&hash, padding);
  return hash.state;
}

Sha256Digest sha256(std::string_view bytes) {
  Sha256 hash;
  sha256_update(&hash, bytes);
  return sha256_finish(hash);
}

std::string u32_to_hex(u32 value) {
  std::string text;
  // Starts at the top four bits and keeps leading zeros, so 10 gives 0000000a.
  for (int shift = 28; shift >= 0; shift -= 4) text += "0123456789abcdef"[value >> shift & 15];
  return text;
}

std::string sha256_to_hex(const Sha256Digest& digest) {
  std::string text;
  for (const u32 word : digest) text += u32_to_hex(word);
  return text;
}

}  // namespace vandrelith
