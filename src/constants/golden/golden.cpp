// (1 + sqrt(5)) / 2 = 5 / sqrt(20) + 1/2.

#include "constants/golden/golden.h"

#include <cassert>

#include "constants/driver.h"
#include "constants/sqrt/sqrt.h"

namespace vandrelith {
namespace {

// Computes the constant as one scaled inverse square root plus 1/2 patched into the mantissa in
// place; the RAM and swapping forms differ only in mode and time label, and the drivers hand them
// to run_driver.
constexpr DriverRow golden_ratio = {"Golden Ratio", "Golden Ratio", "Newton", Cutting::secondary};

void compute_golden_ratio(AllocationHeap* heap, BigFloat* out, u64 words, u32 k,
                          ComputationMode mode, std::string_view time_label) {
  scaled_invsqrt(heap, {golden_ratio.title, time_label, 5, 20}, out, words, k, mode);

  // That is 1.118..., so adding 1/2 to the first word after the point carries nothing.
  assert(bigfloat_top(*out) == 1);
  // The top word holds the integer 1 and the word below it the first 32 bits of the fraction,
  // where 2^31 is 1/2: 0x1E3779B9 becomes 0x9E3779B9. The result must have at least two words.
  out->mantissa.words[out->mantissa.length - 2] += u32{1} << 31;
}

}  // namespace

void golden_ratio_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool) {
  compute_golden_ratio(heap, out, words, k, ComputationMode::ram_only, "GoldenRatio");
}

void golden_ratio_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k) {
  compute_golden_ratio(heap, out, words, k, ComputationMode::basic_swap, "Golden Ratio");
}

double run_golden_ratio_ram(ComputeSettings* settings) {
  return run_driver(settings, golden_ratio, golden_ratio_ram);
}

double run_golden_ratio_swap(ComputeSettings* settings) {
  return run_driver(settings, golden_ratio, golden_ratio_swap);
}

}  // namespace vandrelith
