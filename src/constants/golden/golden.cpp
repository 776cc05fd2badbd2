// (1 + sqrt(5)) / 2 = 5 / sqrt(20) + 1/2.

#include "constants/golden/golden.h"

#include <cassert>

#include "constants/driver.h"
#include "constants/sqrt/sqrt.h"

namespace vandrelith {
namespace {

constexpr DriverRow golden_ratio = {"Golden Ratio", "Golden Ratio", "Newton", Cutting::secondary};

double run_golden_ratio(ComputeSettings* settings, std::string_view time_label) {
  return run_driver(settings, golden_ratio, [&](BigFloat* out) {
    scaled_invsqrt(*settings, golden_ratio.title, time_label, 5, 20, out);

    // That is 1.118..., so adding 1/2 to the first word after the point carries nothing.
    assert(bigfloat_top(*out) == 1);
    out->mantissa.words[out->mantissa.length - 2] += u32{1} << 31;
  });
}

}  // namespace

double run_golden_ratio_ram(ComputeSettings* settings) {
  return run_golden_ratio(settings, "GoldenRatio");
}

double run_golden_ratio_swap(ComputeSettings* settings) {
  return run_golden_ratio(settings, "Golden Ratio");
}

}  // namespace vandrelith
