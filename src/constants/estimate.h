// What the estimators of all constants share. An estimator says how many bytes of heap and of swap
// disk a run needs; the run set-up reserves that heap, plus a margin for the small change.

#pragma once

#include "bignum/bigfloat.h"
#include "constants/series/cost_model.h"

namespace vandrelith {

// Leaves both outputs alone for an algorithm or a mode that it does not know.
using Estimator = void (*)(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory,
                           u64* disk);

// The decimal conversion, which ends every run: its heap in Ram Only mode, and its disk otherwise.
u64 radix_ram_bytes(u64 words, u32 k);
u64 radix_disk_bytes(u64 words);

// The heap of a run with disk swapping, whatever the constant.
u64 swap_memory_bytes(u64 words, u32 k);

// The rule of the modes: a Ram Only run needs ram_bytes() of heap, a swapping one disk_bytes() of
// disk.
template <class RamBytes, class DiskBytes>
void estimate_by_mode(u64 words, u32 k, ComputationMode mode, u64* memory, u64* disk,
                      RamBytes ram_bytes, DiskBytes disk_bytes) {
  if (mode == ComputationMode::ram_only) {
    *memory = ram_bytes();
    *disk = 0;
  } else if (mode == ComputationMode::basic_swap) {
    *memory = swap_memory_bytes(words, k);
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
