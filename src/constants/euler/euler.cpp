// Every run adds -k Log(2) to the quotient, refined or not. Compute and Verify computes Log(2)
// once, for the refined result with n = 2^k and then the plain one with 2^(k+1). A swapping run's
// estimate also holds the largest product that its disk merges form in RAM.

#include "constants/euler/euler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bignum/progress.h"
#include "bignum/series_memory.h"
#include "constants/driver.h"
#include "constants/estimate.h"
#include "constants/euler/brent_mcmillan.h"
#include "constants/euler/ram_products.h"
#include "runtime/console.h"
#include "runtime/timing.h"

namespace vandrelith {
namespace {

constexpr std::string_view title = "Euler-Mascheroni Constant";
constexpr std::string_view constant = "Euler's Constant";
constexpr DriverRow refined_row = {title, constant, "Brent-McMillan (Refined)", Cutting::primary};
constexpr DriverRow plain_row = {title, constant, "Brent-McMillan", Cutting::secondary};

std::string algorithm_line(bool refined, u32 k) {
  return std::string("Algorithm: Brent-McMillan Formula") + (refined ? " with Refinement" : "") +
         " (n = 2^" + std::to_string(k) + ")\n";
}

// The quotient, refined or not, into out; returns the start of its clock.
i64 euler_quotient_step(const EulerJob& job, u32 k, bool refined, BigFloat* out) {
  if (job.print) progress_reset();
  const i64 start = start_timer();
  EulerQuotient quotient = euler_quotient(job, k, out, start);
  if (refined) {
    euler_refine(job, k, &quotient, out);
  } else {
    bigfloat_release(&quotient.z2, &quotient.v);
  }
  return start;
}

void compute(const EulerJob& job, u32 k, bool refined, BigFloat* out) {
  euler_print(job, "Computing: Euler-Mascheroni Constant\n\n" + algorithm_line(refined, k));
  const i64 start = euler_quotient_step(job, k, refined, out);
  BigFloat log = euler_log2(job, start, refined && job.swapping() ? "\n" : "");
  euler_scale_log2(job, &log, k);
  bigfloat_add_inplace(job.heap, out, &log, job.p);
  bigfloat_release(&log);
  euler_print(job, "\nEuler-Mascheroni Constant Time: ");
  if (job.print) print_seconds(elapsed_seconds(start));
}

EulerJob job_of(const ComputeSettings& settings) {
  return euler_job(settings.heap, settings.words, settings.threading_mode,
                   settings.computation_mode, true);
}

// The plain formula takes n = 2^(k+1) where the refined one takes 2^k.
template <class Entry>
double run_euler(ComputeSettings* settings, const DriverRow& row, u32 k_above, Entry entry) {
  return run_driver(settings, row, [&](BigFloat* out) {
    entry(settings->heap, settings->parameter + k_above, out, settings->words,
          settings->threading_mode);
  });
}

// The refined result with n = 2^k is written before the plain one with 2^(k+1) is computed, so
// that the two never share a number but Log(2).
double run_euler_verify(ComputeSettings* settings) {
  const EulerJob job = job_of(*settings);
  const u32 k = settings->parameter;
  DriverRun run = driver_begin(*settings, "Compute and Verify", title, constant,
                               algorithm_line(true, k) + "\n");
  BigFloat result;
  euler_quotient_step(job, k, true, &result);
  BigFloat log = euler_log2(job, run.start, "\n");
  BigFloat scaled;
  bigfloat_copy(job.heap, &log, &scaled);
  euler_scale_log2(job, &scaled, k);
  bigfloat_add_inplace(job.heap, &result, &scaled, job.p);
  bigfloat_release(&scaled);
  bigfloat_set_aside(job.mode, &log);
  bigfloat_compact(&result, &log);
  print("\nCompute Time: ");
  print_seconds(elapsed_seconds(run.start));
  print("\n");
  driver_write_hex(&run, &result, "Computation");
  print("\n");
  driver_build_table(&run, result);
  driver_write_dec(&run, &result, "Computation", Cutting::primary);
  print("\n");

  print("\nBegin Verification:\n" + algorithm_line(false, k + 1) + "\n");
  bigfloat_compact(&log);
  const i64 start = euler_quotient_step(job, k + 1, false, &result);
  euler_scale_log2(job, &log, k + 1);
  bigfloat_add_inplace(job.heap, &result, &log, job.p);
  bigfloat_release(&log);
  bigfloat_compact(&result);
  print("\nVerify Time: ");
  print_seconds(elapsed_seconds(start));
  print("\n");
  driver_write_hex(&run, &result, "Verification");
  print("\n");
  driver_write_dec(&run, &result, "Verification", Cutting::secondary);
  return driver_finish(&run);
}

}  // namespace

void euler_bm_ram(AllocationHeap* heap, u32 k, BigFloat* out, u64 words, u32 t, bool print) {
  compute(euler_job(heap, words, t, ComputationMode::ram_only, print), k, false, out);
}

void euler_bm_swap(AllocationHeap* heap, u32 k, BigFloat* out, u64 words, u32 t) {
  compute(euler_job(heap, words, t, ComputationMode::basic_swap, true), k, false, out);
}

void euler_bm_refined_ram(AllocationHeap* heap, u32 k, BigFloat* out, u64 words, u32 t,
                          bool print) {
  compute(euler_job(heap, words, t, ComputationMode::ram_only, print), k, true, out);
}

void euler_bm_refined_swap(AllocationHeap* heap, u32 k, BigFloat* out, u64 words, u32 t) {
  compute(euler_job(heap, words, t, ComputationMode::basic_swap, true), k, true, out);
}

double run_euler_bm_refined_ram(ComputeSettings* s) {
  return run_euler(s, refined_row, 0, [](auto... in) { euler_bm_refined_ram(in..., true); });
}
double run_euler_bm_refined_swap(ComputeSettings* s) {
  return run_euler(s, refined_row, 0, euler_bm_refined_swap);
}
double run_euler_bm_ram(ComputeSettings* s) {
  return run_euler(s, plain_row, 1, [](auto... in) { euler_bm_ram(in..., true); });
}
double run_euler_bm_swap(ComputeSettings* s) { return run_euler(s, plain_row, 1, euler_bm_swap); }
double run_euler_verify_ram(ComputeSettings* s) { return run_euler_verify(s); }
double run_euler_verify_swap(ComputeSettings* s) { return run_euler_verify(s); }

u32 euler_k_for(u64 hex_digits) {
  u32 k = 5;
  while (u64((std::ldexp(8.0, int(k)) - 20) * 0.36067376022224085) < hex_digits) ++k;
  return k;
}

// Compute and Verify keeps Log(2), and three more words a digit while it writes the first result.
// A swapping run also needs room for the products of its disk merges that stay in RAM, with
// n = 2^k for the refined formula and 2^(k+1) for the plain one.
void estimate_euler(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory, u64* disk) {
  const bool verify = algorithm >= 2;
  estimate_by_mode(
      words, k, mode, memory, disk,
      [&](u64 n) { return series_memory(n, k) + (verify ? 76 : 64) * n; },
      [&] { return (verify ? 60 : 48) * words; });
  if (mode != ComputationMode::basic_swap) return;
  // A run of `words` words has 8 (words - 2) hexadecimal digits and up to 7 more.
  const u64 hex = 8 * (words - std::min<u64>(words, 2));
  const u32 plain = algorithm == 0 ? 0 : 1;
  for (u32 n = euler_k_for(hex) + (verify ? 0 : plain); n <= euler_k_for(hex + 7) + plain; ++n) {
    *memory = std::max(*memory, euler_largest_ram_product(words + 2, n, k).bytes);
  }
}

}  // namespace vandrelith
