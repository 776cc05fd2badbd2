// Log(2) and Log(10), each by two Machin-like sums of ArcCoth values (algorithms 0 and 1) and by
// Compute and Verify (algorithm 2).

#pragma once

#include "digits/compute_settings.h"

namespace vandrelith {

// out = the logarithm to `words` words, in threading mode k. The swapping forms without a print
// flag always print.
void log2_machin1_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print);
void log2_machin1_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print);
void log2_machin2_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print);
void log2_machin2_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k);
void log10_machin1_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print);
void log10_machin1_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k);
void log10_machin2_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print);
void log10_machin2_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k);

// The drivers (see driver.h).
double run_log2_machin1_ram(ComputeSettings* settings);
double run_log2_machin1_swap(ComputeSettings* settings);
double run_log2_machin2_ram(ComputeSettings* settings);
double run_log2_machin2_swap(ComputeSettings* settings);
double run_log2_verify_ram(ComputeSettings* settings);
double run_log2_verify_swap(ComputeSettings* settings);
double run_log10_machin1_ram(ComputeSettings* settings);
double run_log10_machin1_swap(ComputeSettings* settings);
double run_log10_machin2_ram(ComputeSettings* settings);
double run_log10_machin2_swap(ComputeSettings* settings);
double run_log10_verify_ram(ComputeSettings* settings);
double run_log10_verify_swap(ComputeSettings* settings);

void estimate_log2(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory, u64* disk);
void estimate_log10(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory, u64* disk);

}  // namespace vandrelith
