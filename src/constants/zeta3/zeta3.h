// Zeta(3), Apery's constant, by the second formula of Amdeberhan and Zeilberger (algorithm 0) and
// by the first (algorithm 1).

#pragma once

#include "digits/compute_settings.h"

namespace vandrelith {

// out = Zeta(3) to `words` words, in threading mode k. The swapping forms always print, and may
// leave the result on disk.
void zeta3_az1_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print);
void zeta3_az1_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k);
void zeta3_az2_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print);
void zeta3_az2_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k);

// The drivers (see driver.h).
double run_zeta3_az1_ram(ComputeSettings* settings);
double run_zeta3_az1_swap(ComputeSettings* settings);
double run_zeta3_az2_ram(ComputeSettings* settings);
double run_zeta3_az2_swap(ComputeSettings* settings);

void estimate_zeta3(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory, u64* disk);

}  // namespace vandrelith
