// Pi, by the Chudnovsky formula (algorithm 0) and by Ramanujan's (algorithm 1).

#pragma once

#include "digits/compute_settings.h"

namespace vandrelith {

// out = Pi to `words` words, in threading mode k. The swapping forms always print, and may leave
// the result on disk.
void pi_chudnovsky_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print);
void pi_chudnovsky_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k);
void pi_ramanujan_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print);
void pi_ramanujan_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k);

// The drivers (see driver.h).
double run_pi_chudnovsky_ram(ComputeSettings* settings);
double run_pi_chudnovsky_swap(ComputeSettings* settings);
double run_pi_ramanujan_ram(ComputeSettings* settings);
double run_pi_ramanujan_swap(ComputeSettings* settings);

void estimate_pi(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory, u64* disk);

}  // namespace vandrelith
