// The record checksum's arithmetic: products modulo a prime just below 2^64, formed from 32-bit
// pieces so that both programs compute the same checksum, and the reading of its hexadecimal entry.

#include "frontend/checksum.h"

#include <algorithm>
#include <bit>

#include "runtime/sha256.h"

namespace vandrelith {
namespace {

// 2^64 = c modulo the prime.
constexpr u64 prime_complement = 0 - checksum_prime;

struct Wide {
  u64 high;
  u64 low;
};

// The full product from four 32-bit products, since the 32-bit program has no wider integer.
Wide mul_wide(u64 a, u64 b) {
  const u64 a0 = u32(a), a1 = a >> 32, b0 = u32(b), b1 = b >> 32;
  const u64 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const u64 middle = (p00 >> 32) + u32(p01) + u32(p10);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | u32(p00)};
}

// h 2^64 + l = h c + l, and c < 2^6: a few passes shrink h to nothing.
u64 reduce(Wide x) {
  while (x.high != 0) {
    Wide folded = mul_wide(x.high, prime_complement);
    folded.low += x.low;
    folded.high += folded.low < x.low;
    x = folded;
  }
  return x.low >= checksum_prime ? x.low - checksum_prime : x.low;
}

// The digest's words H1:H0, H3:H2, H5:H4 and H7:H6, XORed.
u64 folded_digest(std::string_view bytes) {
  const Sha256Digest h = sha256(bytes);
  u64 fold = 0;
  for (usize i = 0; i < h.size(); i += 2) fold ^= u64{h[i + 1]} << 32 | h[i];
  return fold;
}

u64 folded_digest(u64 value) {
  char bytes[8];
  for (char& byte : bytes) {
    byte = char(value & 0xFF);
    value >>= 8;
  }
  return folded_digest(std::string_view(bytes, sizeof bytes));
}

// F without the time. A record without a version hashes none, not the empty text.
u64 values_fold(const RecordValues& values, u64 salt) {
  u64 fold =
      folded_digest(salt) ^ folded_digest(std::string_view(values.brand.data(), brand_bytes)) ^
      folded_digest(values.frequency) ^ folded_digest(values.k) ^ folded_digest(values.digits);
  if (!values.version.empty()) fold ^= folded_digest(values.version);
  return fold;
}

bool is_lower_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

u64 parse_hex(std::string_view digits) {
  u64 value = 0;
  for (const char c : digits) value = value << 4 | u64(c >= 'a' ? 10 + (c - 'a') : c - '0');
  return value;
}

}  // namespace

u64 checksum_mod_mul(u64 a, u64 b) { return reduce(mul_wide(a, b)); }

u64 checksum_mod_pow(u64 base, u64 e) {
  if (e == 0) return 1;
  u64 power = base;
  for (int bit = 62 - std::countl_zero(e); bit >= 0; --bit) {
    power = checksum_mod_mul(power, power);
    if ((e >> bit) & 1) power = checksum_mod_mul(power, base);
  }
  return power;
}

BrandBuffer brand_buffer(std::string_view text) {
  BrandBuffer buffer = {};
  text = text.substr(0, std::min(text.find('\0'), brand_bytes));
  std::copy(text.begin(), text.end(), buffer.begin());
  return buffer;
}

BrandBuffer collapse_blanks(std::string_view brand) {
  BrandBuffer collapsed = {};
  usize kept = 0;
  for (const char c : brand.substr(0, brand_bytes)) {
    if (c == ' ' && (kept == 0 || collapsed[kept - 1] == ' ')) continue;
    collapsed[kept++] = c;
  }
  return collapsed;
}

std::string brand_text(const BrandBuffer& brand) {
  const std::string_view bytes(brand.data(), brand_bytes);
  return std::string(bytes.substr(0, bytes.find('\0')));
}

std::string make_checksum(const RecordValues& values, u64 salt, float seconds) {
  salt &= salt_mask;
  const u64 fold = values_fold(values, salt) ^ std::bit_cast<u32>(seconds);
  const u64 first = ~((fold & ~salt_mask) | salt);
  const u64 second = checksum_mod_mul(fold & salt_mask, checksum_mod_pow(checksum_base, salt));
  return u32_to_hex(u32(first >> 32)) + u32_to_hex(u32(first)) + u32_to_hex(u32(second >> 32)) +
         u32_to_hex(u32(second));
}

std::optional<float> checksum_time(const RecordValues& values, std::string_view checksum) {
  if (checksum.size() != 32) return std::nullopt;
  for (const char c : checksum) {
    if (!is_lower_hex(c)) return std::nullopt;
  }
  const u64 first = ~parse_hex(checksum.substr(0, 16));
  const u64 salt = first & salt_mask;
  // base^(p - 1 - salt) = base^-salt, as the prime's group has order p - 1.
  const u64 unkeyed = checksum_mod_mul(parse_hex(checksum.substr(16)),
                                       checksum_mod_pow(checksum_base, checksum_prime - 1 - salt));
  if (unkeyed > salt_mask) return std::nullopt;
  const u64 rest = (unkeyed | (first & ~salt_mask)) ^ values_fold(values, salt);
  if (rest >> 32 != 0) return std::nullopt;
  return std::bit_cast<float>(u32(rest));
}

}  // namespace vandrelith
