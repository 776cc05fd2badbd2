// Pi's rows for the shared driver, and its estimator.

#include "constants/driver.h"
#include "constants/estimate.h"
#include "constants/pi/pi.h"
#include "constants/pi/pi_series.h"

namespace vandrelith {
namespace {

constexpr DriverRow chudnovsky = {"Pi", "Pi", "Chudnovsky", Cutting::primary, true};
constexpr DriverRow ramanujan = {"Pi", "Pi", "Ramanujan", Cutting::secondary};

template <class Series>
void estimate(u64 words, u32 k, ComputationMode mode, u64* memory, u64* disk) {
  estimate_series_run(
      words, k, mode, memory, disk, [](u64 p, u32 t) { return series_ram_bytes(Series{}, p, t); },
      [](u64 p) { return series_swap_bytes(Series{}, p); });
}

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
  if (algorithm == 0) estimate<Chudnovsky>(words, k, mode, memory, disk);
  if (algorithm == 1) estimate<Ramanujan>(words, k, mode, memory, disk);
}

}  // namespace vandrelith
