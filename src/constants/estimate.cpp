// The radix conversion's share of every estimate, and the RAM a swapping run still needs.

#include "constants/estimate.h"

#include <algorithm>

#include "bignum/multiply.h"
#include "bignum/series_memory.h"
#include "digits/radix_estimates.h"
#include "platform/build.h"
#include "transforms/ntt/memory.h"

namespace vandrelith {

u64 radix_ram_bytes(u64 words, u32 k) {
  return std::max(radix_normalize_ram_bytes(words, k), radix_convert_ram_bytes(words, k));
}

u64 radix_disk_bytes(u64 words) {
  return std::max(radix_normalize_disk_bytes(words), radix_convert_disk_bytes(words));
}

// The products whose operands are too short to be multiplied on disk are formed in RAM, with both
// operands and the result. vandrelith32 multiplies on disk only from 500,000 words, so there these
// products need more than any disk product.
u64 swap_memory_bytes(u64 words, u32 k) {
  const u64 in_ram = std::min(words, u64{multiply_tuning.ntt_mul_min} - 1);
  const u64 ram_product = 12 * in_ram + mul_memory(in_ram + series_slack_words, k);
  return std::max(ntt_swap_memory_max(words, k), ram_product);
}

void estimate_series_run(u64 words, u32 k, ComputationMode mode, u64* memory, u64* disk,
                         u64 (*ram_bytes)(u64 words, u32 k), u64 (*disk_bytes)(u64 words)) {
  estimate_by_mode(
      words, k, mode, memory, disk,
      [&](u64 n) { return std::max(ram_bytes(n, k), radix_ram_bytes(n, k)); },
      [&] { return std::max(disk_bytes(words), radix_disk_bytes(words)); });
}

}  // namespace vandrelith
