// The Golden Ratio, by Newton's method. Its estimator is estimate_sqrt.

#pragma once

#include "digits/compute_settings.h"

namespace vandrelith {

// out = (1 + sqrt(5)) / 2 to `words` words after the point, in threading mode k. Both always
// print.
void golden_ratio_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print);
void golden_ratio_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k);

double run_golden_ratio_ram(ComputeSettings* settings);
double run_golden_ratio_swap(ComputeSettings* settings);

}  // namespace vandrelith
