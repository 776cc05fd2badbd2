// The square root of a whole number, by Newton's method.

#pragma once

#include <string_view>

#include "digits/compute_settings.h"

namespace vandrelith {

// Announces `title` and sets out = factor / sqrt(radicand), in RAM, to the settings' precision.
// Ends with the time, under `time_label`.
void scaled_invsqrt(const ComputeSettings& settings, std::string_view title,
                    std::string_view time_label, u32 factor, u32 radicand, BigFloat* out);

// n is the settings' parameter.
double run_sqrt_ram(ComputeSettings* settings);
double run_sqrt_swap(ComputeSettings* settings);

// For the Golden Ratio too.
void estimate_sqrt(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory, u64* disk);

}  // namespace vandrelith
