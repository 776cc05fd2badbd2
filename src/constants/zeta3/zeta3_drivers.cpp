// Zeta(3)'s rows for the shared driver, and its estimator.

#include "constants/driver.h"
#include "constants/estimate.h"
#include "constants/zeta3/zeta3.h"
#include "constants/zeta3/zeta3_series.h"

namespace vandrelith {
namespace {

// Binds each formula's RAM and swapping compute functions to the row that run_driver takes with
// them, and picks the series for the estimate. Both rows share the title and the short name, and
// differ in the formula's name and the cutting.
constexpr std::string_view title = "Zeta(3) (Apery's Constant)";
constexpr DriverRow formula1 = {title, "Zeta(3)", ZetaFormula1::name, Cutting::secondary};
constexpr DriverRow formula2 = {title, "Zeta(3)", ZetaFormula2::name, Cutting::primary};

}  // namespace

double run_zeta3_az1_ram(ComputeSettings* settings) {
  return run_driver(settings, formula1, zeta3_az1_ram);
}

double run_zeta3_az1_swap(ComputeSettings* settings) {
  return run_driver(settings, formula1, zeta3_az1_swap);
}

double run_zeta3_az2_ram(ComputeSettings* settings) {
  return run_driver(settings, formula2, zeta3_az2_ram);
}

double run_zeta3_az2_swap(ComputeSettings* settings) {
  return run_driver(settings, formula2, zeta3_az2_swap);
}

void estimate_zeta3(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory, u64* disk) {
  // Algorithm numbers run against the formula numbers: 0 is formula 2 and 1 is formula 1. Any
  // other number leaves memory and disk as they were.
  if (algorithm == 0) estimate_one_series<ZetaFormula2>(words, k, mode, memory, disk);
  if (algorithm == 1) estimate_one_series<ZetaFormula1>(words, k, mode, memory, disk);
}

}  // namespace vandrelith
