// The benchmark sizes and the last ten digits that each must end in, written as the reference gives
// them and turned into numbers at compile time; sizes without established digits keep their rows.

#include "frontend/benchmark_sizes.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "frontend/pi_benchmark.h"
#include "frontend/settings.h"
#include "platform/build.h"

namespace vandrelith {
namespace {

// Written as the reference gives them, leading zeros included.
consteval u64 ten_digits(std::string_view digits) {
  if (digits.size() != 10) std::abort();  // not a constant: the table does not compile
  u64 value = 0;
  for (const char c : digits) value = value * 10 + u64(c - '0');
  return value;
}

constexpr u64 none = no_reference_digits;

// Independently computed; the larger sizes have not been established.
constexpr std::array<BenchmarkSize, 12> standard = {{
    {25'000'000, ten_digits("6191884322")},
    {50'000'000, ten_digits("7945652654")},
    {100'000'000, ten_digits("0187751592")},
    {250'000'000, ten_digits("3452027780")},
    {500'000'000, ten_digits("3293261427")},
    {1'000'000'000, ten_digits("5275045519")},
    {2'500'000'000, ten_digits("7255998083")},
    {5'000'000'000, ten_digits("5440797257")},
    {10'000'000'000, none},
    {25'000'000'000, none},
    {50'000'000'000, none},
    {100'000'000'000, none},
}};

// By j - 20. Established up to 2^32.
constexpr std::array<u64, last_pow2 - first_pow2 + 1> pow2 = {
    ten_digits("1637429204"),
    ten_digits("3664312379"),
    ten_digits("0638311120"),
    ten_digits("6340425119"),
    ten_digits("5273188571"),
    ten_digits("5226097306"),
    ten_digits("6223409803"),
    ten_digits("5448946822"),
    ten_digits("0804962812"),
    ten_digits("7422375529"),
    ten_digits("6495505184"),
    ten_digits("0913685104"),
    ten_digits("2422262299"),
    none,
    none,
    none,
    none,
    none,
};

}  // namespace

std::span<const BenchmarkSize> standard_sizes() { return standard; }

u64 pow2_expected(u32 j) { return pow2[j - first_pow2]; }

void init_estimate_record(ComputeSettings* scratch, u32 k) {
  init_settings(nullptr, scratch);
  scratch->threading_mode = k;
  normalize_settings(scratch);
  scratch->computation_mode = ComputationMode::ram_only;
}

u64 benchmark_estimate(ComputeSettings* scratch, u64 digits) {
  scratch->decimal_digits = digits;
  scratch->hex_digits = hex_digits_for(digits);
  scratch->words = words_for(scratch->hex_digits);
  scratch->memory_needed = 0;
  scratch->disk_needed = 0;
  estimate_memory(scratch, scratch->constant);
  return scratch->memory_needed;
}

bool benchmark_fits(u64 estimate) { return is_64_bit || estimate < u64{1} << 31; }

}  // namespace vandrelith
