// Catalan's constant, by the Lupas formula (algorithm 0) and by Ramanujan's (algorithm 1).

#pragma once

#include "digits/compute_settings.h"

namespace vandrelith {

// out = G to `words` words, in threading mode k. The swapping forms always print, and may leave the
// result on disk.
void catalan_lupas_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print);
void catalan_lupas_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k);
void catalan_ramanujan_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print);
void catalan_ramanujan_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k);

// The drivers (see driver.h).
double run_catalan_lupas_ram(ComputeSettings* settings);
double run_catalan_lupas_swap(ComputeSettings* settings);
double run_catalan_ramanujan_ram(ComputeSettings* settings);
double run_catalan_ramanujan_swap(ComputeSettings* settings);

void estimate_catalan(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory,
                      u64* disk);

}  // namespace vandrelith
