// Pi's rows for the shared driver, and its estimator.

#include "constants/driver.h"
#include "constants/estimate.h"
#include "constants/pi/pi.h"
#include "constants/pi/pi_series.h"

namespace vandrelith {
namespace {

// One row serves both the RAM and the swapping driver; the mode comes from the function passed
// along with it. The last field is left at its default in the row for Ramanujan.
constexpr DriverRow chudnovsky = {"Pi", "Pi", "Chudnovsky", Cutting::primary, true};
constexpr DriverRow ramanujan = {"Pi", "Pi", "Ramanujan", Cutting::secondary};

}  // namespace

double run_pi_chudnovsky_ram(ComputeSettings* settings) {
  return run_driver(settings, chudnovsky, pi_chudnovsky_ram);
}

double run_pi_chudnovsky_swap(ComputeSettings* settings) {
  return run_driver(settings, chudnovsky, pi_chudnovsky_swap);
}

double run_pi_ramanujan_ram(ComputeSettings* settings) {
  return run_driver(settings, ramanujan, pi_ramanujan_ram);
}

double run_pi_ramanujan_swap(ComputeSettings* settings) {
  return run_driver(settings, ramanujan, pi_ramanujan_swap);
}

void estimate_pi(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory, u64* disk) {
  // The numbers are those given in pi.h. Only 0 and 1 write the estimates; with another number,
  // memory and disk keep what the caller had in them.
  if (algorithm == 0) estimate_one_series<Chudnovsky>(words, k, mode, memory, disk);
  if (algorithm == 1) estimate_one_series<Ramanujan>(words, k, mode, memory, disk);
}

}  // namespace vandrelith
