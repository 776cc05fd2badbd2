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

std::string root_title(u32 n) { return "sqrt(" + std::to_string(n) + ")"; }

void compute_sqrt(AllocationHeap* heap, u32 n, BigFloat* out, u64 words, u32 k,
                  ComputationMode mode) {
  scaled_invsqrt(heap, {root_title(n), "Sqrt", n, n}, out, words, k, mode);
}

// The driver of either mode's compute function, which takes the settings' n.
template <class Compute>
double run_sqrt(ComputeSettings* settings, Compute compute) {
  const u32 n = settings->parameter;
  const std::string title = root_title(n);
  const std::string name = "Sqrt(" + std::to_string(n) + ")";
  return run_driver(settings, {title, name, "Newton", Cutting::primary}, [&](BigFloat* out) {
    compute(settings->heap, n, out, settings->words, settings->threading_mode);
  });
}

}  // namespace

void scaled_invsqrt(AllocationHeap* heap, const ScaledRoot& root, BigFloat* out, u64 words, u32 k,
                    ComputationMode mode) {
  print("Computing: " + std::string(root.title) + "\n\nAlgorithm: Newton's Method\n\n");
  progress_reset();
  const i64 start = start_timer();

  const u64 p = words + root_guard_words;
  if (mode == ComputationMode::ram_only) {
    invsqrt_u32(heap, root.radicand, out, p, k, true);
  } else {
    invsqrt_u32_swap(heap, root.radicand, out, p, k);
  }
  bigfloat_mul_u32_inplace(heap, out, root.factor, p);

  progress_print_time();
  print(std::string("\n").append(root.time_label).append(" Time: "));
  print_seconds(elapsed_seconds(start));
}

void sqrt_ram(AllocationHeap* heap, u32 n, BigFloat* out, u64 words, u32 k, bool) {
  compute_sqrt(heap, n, out, words, k, ComputationMode::ram_only);
}

void sqrt_swap(AllocationHeap* heap, u32 n, BigFloat* out, u64 words, u32 k) {
  compute_sqrt(heap, n, out, words, k, ComputationMode::basic_swap);
}

double run_sqrt_ram(ComputeSettings* settings) {
  return run_sqrt(settings, [](AllocationHeap* heap, u32 n, BigFloat* out, u64 words, u32 k) {
    sqrt_ram(heap, n, out, words, k, true);
  });
}

double run_sqrt_swap(ComputeSettings* settings) { return run_sqrt(settings, sqrt_swap); }

// The Newton iteration needs less heap than the radix conversion after it: up to 200,000,000 digits
// a whole run fits the conversion's estimate, there with half a percent to spare. In a swapping run
// the iteration's lower levels, and all of it where the numbers are too short for products on
// disk, stay in RAM (see estimate_by_mode).
void estimate_sqrt(u64 words, u32 k, u32, ComputationMode mode, u64* memory, u64* disk) {
  estimate_by_mode(
      words, k, mode, memory, disk, [&](u64 n) { return radix_ram_bytes(n, k); },
      [&] { return radix_disk_bytes(words); });
}

}  // namespace vandrelith
