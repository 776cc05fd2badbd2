// e, by the Taylor series of exp(1), of exp(-1), or of both at once.

#pragma once

#include "digits/compute_settings.h"

namespace vandrelith {

// out = e, to `words` words after the point. Without `print` they leave the status line alone, so
// several may run at once. The swapping forms always print, and may leave the result of exp(-1)
// on disk.
void e_exp1_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print);
void e_exp1_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k);
void e_exp_minus1_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print);
void e_exp_minus1_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k);

double run_e_exp1_ram(ComputeSettings* settings);
double run_e_exp1_swap(ComputeSettings* settings);
double run_e_exp_minus1_ram(ComputeSettings* settings);
double run_e_exp_minus1_swap(ComputeSettings* settings);
double run_e_verify_ram(ComputeSettings* settings);
double run_e_verify_swap(ComputeSettings* settings);

// Algorithm 0 is exp(1), 1 is exp(-1), and any other Compute and Verify.
void estimate_e(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory, u64* disk);

}  // namespace vandrelith
