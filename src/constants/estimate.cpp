#include "constants/estimate.h"

#include <algorithm>

#include "digits/radix_estimates.h"
#include "transforms/ntt/memory.h"

namespace vandrelith {

u64 radix_ram_bytes(u64 words, u32 k) {
  return std::max(radix_normalize_ram_bytes(words, k), radix_convert_ram_bytes(words, k));
}

u64 radix_disk_bytes(u64 words) {
  return std::max(radix_normalize_disk_bytes(words), radix_convert_disk_bytes(words));
}

u64 swap_memory_bytes(u64 words, u32 k) { return ntt_swap_memory_max(words, k); }

void estimate_series_run(u64 words, u32 k, ComputationMode mode, u64* memory, u64* disk,
                         u64 (*ram_bytes)(u64 words, u32 k), u64 (*disk_bytes)(u64 words)) {
  estimate_by_mode(
      words, k, mode, memory, disk,
      [&](u64 n) { return std::max(ram_bytes(n, k), radix_ram_bytes(n, k)); },
      [&] { return std::max(disk_bytes(words), radix_disk_bytes(words)); });
}

}  // namespace vandrelith
