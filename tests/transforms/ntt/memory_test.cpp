// The _max estimates of the NTT products' memory, which must cover every smaller product, in RAM
// and on disk, at 0 and at 3 thread levels.

#include "transforms/ntt/memory.h"

#include "support/harness.h"

namespace vandrelith {
namespace {

// A heap sized by the maximum for its largest product must hold every smaller one, although a
// longer product may need less than a shorter one.
TEST(NttMemory, TheMaximaCoverEverySmallerProduct) {
  for (const u32 levels : {0u, 3u}) {
    for (const u64 most : {u64{30'000}, u64{3'000'000}}) {
      const u64 ram = ntt_mul_memory_max(most, levels);
      const u64 disk = ntt_swap_memory_max(most / 2, levels);
      for (u64 words = 4; words <= most; words += words / 16 + 1) {
        EXPECT_LE(ntt_mul_memory(words, levels), ram) << words;
        EXPECT_LE(ntt_square_swap_small_memory(words / 2, 0, levels), disk) << words;
        EXPECT_LE(ntt_mul_swap_small_memory(words / 2, words / 3, 0, levels), disk) << words;
      }
    }
  }
  EXPECT_EQ(ntt_swap_memory_max(0, 0), 0u);
}

}  // namespace
}  // namespace vandrelith
