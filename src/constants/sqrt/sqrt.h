// The square root of a whole number, by Newton's method.

#pragma once

#include <string_view>

#include "digits/compute_settings.h"

namespace vandrelith {

// out = sqrt(n), for n >= 2 and not a square, to `words` words after the point, in threading mode
// k. The print flag is there for the sake of a common signature: both always print.
void sqrt_ram(AllocationHeap* heap, u32 n, BigFloat* out, u64 words, u32 k, bool print);
void sqrt_swap(AllocationHeap* heap, u32 n, BigFloat* out, u64 words, u32 k);

// What the Golden Ratio shares: factor / sqrt(radicand), announced as "Computing: title" and
// timed as "time_label Time: ".
struct ScaledRoot {
  std::string_view title;
  std::string_view time_label;
  u32 factor;
  u32 radicand;
};
void scaled_invsqrt(AllocationHeap* heap, const ScaledRoot& root, BigFloat* out, u64 words, u32 k,
                    ComputationMode mode);

// n is the settings' parameter.
double run_sqrt_ram(ComputeSettings* settings);
double run_sqrt_swap(ComputeSettings* settings);

// For the Golden Ratio too.
void estimate_sqrt(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory, u64* disk);

}  // namespace vandrelith
