// The square root of a whole number, by Newton's method.

#pragma once

#include "digits/compute_settings.h"

namespace vandrelith {

// out = sqrt(n), to `words` words after the point, in RAM. Always prints.
void sqrt_newton(AllocationHeap* heap, u32 n, BigFloat* out, u64 words, u32 k,
                 ComputationMode mode);

// n is the settings' parameter.
double run_sqrt_ram(ComputeSettings* settings);
double run_sqrt_swap(ComputeSettings* settings);

// For the Golden Ratio too.
void estimate_sqrt(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory, u64* disk);

}  // namespace vandrelith
