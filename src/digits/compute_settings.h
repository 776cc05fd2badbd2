// The description of one computation. The front end fills it and keeps it consistent; the constant
// drivers and the digit writers only read it, which is why it lives this low.

#pragma once

#include "bignum/bigfloat.h"
#include "runtime/heap.h"
#include "runtime/swap_files.h"

namespace vandrelith {

// The values are those of the menu.
enum class ConstantId : u32 {
  sqrt = 0,
  golden_ratio = 1,
  e = 2,
  pi = 3,
  log2 = 4,
  log10 = 5,
  zeta3 = 8,
  catalan = 9,
  euler = 10,
};

// The values of digits_per_file that are not a count.
inline constexpr u64 one_text_file = 0;
inline constexpr u64 one_compressed_file = ~u64{0};

struct ComputeSettings {
  u64 decimal_digits;     // after the point
  u64 hex_digits;         // after the point
  u32 threading_mode;     // k, for 2^k threads
  char16_t* output_path;  // owned; null for the current directory
  u64 digits_per_file;
  ComputationMode computation_mode;
  u64 swap_disk_count;
  SwapDiskList* swap_disk_list;  // owned; null for one disk at the current directory
  u64 words;                     // the working precision
  u64 memory_needed;             // bytes
  u64 disk_needed;               // bytes
  ConstantId constant;
  u32 algorithm;                       // index into the two tables below
  char* long_name;                     // owned
  char* short_name;                    // owned; begins the names of the digit files
  const char* const* algorithm_names;  // null-terminated
  const char* const* algorithm_menu;   // null-terminated
  u64 max_digits;
  u32 parameter;         // n of Sqrt(n); k of the Euler-Mascheroni constant's n = 2^k
  AllocationHeap* heap;  // owned; made by the run set-up
  bool benchmark_mode;   // no hexadecimal file, and the clock is measured
  u64 measured_hz;
};

// log(10) / log(16).
inline constexpr double hex_digits_per_decimal_digit = 0.8304820237218407;

constexpr u64 hex_digits_for(u64 decimal_digits) {
  return 1 + u64(double(decimal_digits) * hex_digits_per_decimal_digit);
}

constexpr u64 words_for(u64 hex_digits) { return hex_digits / 8 + 2; }

}  // namespace vandrelith
