// sqrt(n) = n / sqrt(n): Newton's iteration for the inverse root needs no division.

#include "constants/sqrt/sqrt.h"

#include <string>

#include "bignum/newton.h"
#include "bignum/progress.h"
#include "constants/driver.h"
#include "constants/estimate.h"
#include "runtime/console.h"
#include "runtime/timing.h"

namespace vandrelith {
namespace {

constexpr u64 root_guard_words = 10;

double run_sqrt(ComputeSettings* settings) {
  const u32 n = settings->parameter;
  const std::string title = "sqrt(" + std::to_string(n) + ")";
  const std::string name = "Sqrt(" + std::to_string(n) + ")";
  return run_driver(settings, {title, name, "Newton", Cutting::primary},
                    [&](BigFloat* out) { scaled_invsqrt(*settings, title, "Sqrt", n, n, out); });
}

}  // namespace

void scaled_invsqrt(const ComputeSettings& settings, std::string_view title,
                    std::string_view time_label, u32 factor, u32 radicand, BigFloat* out) {
  print("Computing: " + std::string(title) + "\n\nAlgorithm: Newton's Method\n\n");
  progress_reset();
  const i64 start = start_timer();

  const u64 p = settings.words + root_guard_words;
  if (settings.computation_mode == ComputationMode::ram_only) {
    invsqrt_u32(settings.heap, radicand, out, p, settings.threading_mode, true);
  } else {
    invsqrt_u32_swap(settings.heap, radicand, out, p, settings.threading_mode);
  }
  bigfloat_mul_u32_inplace(settings.heap, out, factor, p);

  progress_print_time();
  print(std::string("\n").append(time_label).append(" Time: "));
  print_seconds(elapsed_seconds(start));
}

double run_sqrt_ram(ComputeSettings* settings) { return run_sqrt(settings); }
double run_sqrt_swap(ComputeSettings* settings) { return run_sqrt(settings); }

void estimate_sqrt(u64 words, u32 k, u32, ComputationMode mode, u64* memory, u64* disk) {
  estimate_by_mode(
      words, k, mode, memory, disk, [&] { return radix_ram_bytes(words, k); },
      [&] { return radix_disk_bytes(words); });
}

}  // namespace vandrelith
