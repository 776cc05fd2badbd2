// The Euler-Mascheroni constant by the Brent-McMillan formula with n = 2^k,
//
//   gamma = A / (Z V) - K (Z^2 / V)^2 - k Log(2),   V = B + Z^2,
//
// where Z, B and A come from Series A and B and the correction K from Series C. The error of the
// plain formula, without K, is about e^(-4n); with K about e^(-8n).

#pragma once

#include "digits/compute_settings.h"

namespace vandrelith {

// The constant to `words` words, with t thread levels. The swapping forms always print.
void euler_bm_ram(AllocationHeap* heap, u32 k, BigFloat* out, u64 words, u32 t, bool print);
void euler_bm_swap(AllocationHeap* heap, u32 k, BigFloat* out, u64 words, u32 t);
void euler_bm_refined_ram(AllocationHeap* heap, u32 k, BigFloat* out, u64 words, u32 t, bool print);
void euler_bm_refined_swap(AllocationHeap* heap, u32 k, BigFloat* out, u64 words, u32 t);

// The drivers (see driver.h). n = 2^k with k from the settings' parameter; the plain formula, which
// converges half as fast, takes 2^(k+1).
double run_euler_bm_refined_ram(ComputeSettings* settings);
double run_euler_bm_refined_swap(ComputeSettings* settings);
double run_euler_bm_ram(ComputeSettings* settings);
double run_euler_bm_swap(ComputeSettings* settings);
double run_euler_verify_ram(ComputeSettings* settings);
double run_euler_verify_swap(ComputeSettings* settings);

// The k of n = 2^k that the settings choose: the least from 5 up whose refined formula gives the
// hexadecimal digits, which are (8 n - 20) / (4 ln 2).
u32 euler_k_for(u64 hex_digits);

void estimate_euler(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory, u64* disk);

}  // namespace vandrelith
