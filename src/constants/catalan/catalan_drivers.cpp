// Catalan's rows for the shared driver, and its estimator.

#include "constants/catalan/catalan.h"
#include "constants/catalan/lupas.h"
#include "constants/catalan/ramanujan_series.h"
#include "constants/driver.h"
#include "constants/estimate.h"
#include "constants/pi/pi_series.h"

namespace vandrelith {
namespace {

constexpr DriverRow lupas = {"Catalan's Constant", "Catalan", "Lupas", Cutting::primary};
constexpr DriverRow ramanujan = {"Catalan's Constant", "Catalan", "Ramanujan", Cutting::secondary};

// A number of the working precision p, with the words that Newton's iterations add.
constexpr u64 number_bytes(u64 p) { return 4 * (p + 8); }

// After the series the run computes Pi, sqrt 3 and an AGM, and converts G. While Pi is computed the
// series part waits beside it; while the AGM runs, so do Pi and the series part, and the AGM holds
// three numbers and the root of their product.
u64 ramanujan_ram_bytes(u64 words, u32 k) {
  const u64 p = words + 2;
  const u64 pi = number_bytes(p) + series_ram_bytes(Chudnovsky{}, p, k);
  const u64 agm = 5 * number_bytes(p) + radix_ram_bytes(p, k);
  return std::max({catalan_ramanujan_ram_bytes(words, k), pi, agm, radix_ram_bytes(words, k)});
}

u64 ramanujan_disk_bytes(u64 words) {
  const u64 p = words + 2;
  const u64 pi = number_bytes(p) + series_swap_bytes(Chudnovsky{}, p);
  return std::max(
      {catalan_ramanujan_swap_bytes(words), pi, 6 * number_bytes(p), radix_disk_bytes(words)});
}

}  // namespace

double run_catalan_lupas_ram(ComputeSettings* settings) {
  return run_driver(settings, lupas, catalan_lupas_ram);
}

double run_catalan_lupas_swap(ComputeSettings* settings) {
  return run_driver(settings, lupas, catalan_lupas_swap);
}

double run_catalan_ramanujan_ram(ComputeSettings* settings) {
  return run_driver(settings, ramanujan, catalan_ramanujan_ram);
}

double run_catalan_ramanujan_swap(ComputeSettings* settings) {
  return run_driver(settings, ramanujan, catalan_ramanujan_swap);
}

void estimate_catalan(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory,
                      u64* disk) {
  if (algorithm == 0) {
    estimate_series_run(
        words, k, mode, memory, disk, [](u64 p, u32 t) { return series_ram_bytes(Lupas{}, p, t); },
        [](u64 p) { return series_swap_bytes(Lupas{}, p); });
  }
  if (algorithm == 1) {
    estimate_by_mode(
        words, k, mode, memory, disk, [&](u64 n) { return ramanujan_ram_bytes(n, k); },
        [&] { return ramanujan_disk_bytes(words); });
  }
}

}  // namespace vandrelith
