// What the estimators of all constants share. An estimator says how many bytes of heap and of swap
// disk a run needs; the run set-up reserves that heap, plus a margin for the small change.

#pragma once

#include <algorithm>

#include "bignum/bigfloat.h"
#include "constants/series/cost_model.h"
#include "platform/build.h"

namespace vandrelith {

// Leaves both outputs alone for an algorithm or a mode that it does not know.
using Estimator = void (*)(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory,
                           u64* disk);

// The decimal conversion, which ends every run: its heap in Ram Only mode, and its disk otherwise.
u64 radix_ram_bytes(u64 words, u32 k);
u64 radix_disk_bytes(u64 words);

// The heap of a run with disk swapping, whatever the constant.
u64 swap_memory_bytes(u64 words, u32 k);

// Products whose operands are shorter than this are formed in RAM, swapping or not. The largest
// products of a run have operands of half its precision.
inline constexpr u64 ram_product_run_words = 2 * u64{multiply_tuning.ntt_mul_min};

// The rule of the modes: a Ram Only run of n words needs ram_bytes(n) of heap, a swapping one
// disk_bytes() of disk. A swapping run also needs the heap of a Ram Only run as long as the longest
// that makes no product on disk: what runs below that length, runs as in RAM.
template <class RamBytes, class DiskBytes>
void estimate_by_mode(u64 words, u32 k, ComputationMode mode, u64* memory, u64* disk,
                      RamBytes ram_bytes, DiskBytes disk_bytes) {
  if (mode == ComputationMode::ram_only) {
    *memory = ram_bytes(words);
    *disk = 0;
  } else if (mode == ComputationMode::basic_swap) {
    *memory =
        std::max(swap_memory_bytes(words, k), ram_bytes(std::min(words, ram_product_run_words)));
    *disk = disk_bytes();
  }
}

// The usual run, which needs the larger of what its series and its conversion need.
void estimate_series_run(u64 words, u32 k, ComputationMode mode, u64* memory, u64* disk,
                         u64 (*ram_bytes)(u64 words, u32 k), u64 (*disk_bytes)(u64 words));

// The same for a run of one Series, which its cost model sizes.
template <class Series>
void estimate_one_series(u64 words, u32 k, ComputationMode mode, u64* memory, u64* disk) {
  estimate_series_run(
      words, k, mode, memory, disk, [](u64 p, u32 t) { return series_ram_bytes(Series{}, p, t); },
      [](u64 p) { return series_swap_bytes(Series{}, p); });
}

}  // namespace vandrelith
