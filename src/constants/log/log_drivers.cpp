// The logarithms' rows for the shared driver, and their estimators.

#include "constants/driver.h"
#include "constants/estimate.h"
#include "constants/log/arccoth.h"
#include "constants/log/log.h"
#include "constants/log/machin.h"

namespace vandrelith {
namespace {

// Connects the logarithms to the shared drivers and predicts what their runs need. A plain run
// hands run_driver a row and the matching compute function, while Compute and Verify goes through
// run_verify, where one call of machin_sum_pair yields both results. The estimators stand apart
// from the runs: estimate_log sizes a single series and weighs it against the radix conversion.
constexpr DriverRow log2_row1 = {"Log(2)", "Log(2)", "Machin1", Cutting::primary};
constexpr DriverRow log2_row2 = {"Log(2)", "Log(2)", "Machin2", Cutting::secondary};
constexpr DriverRow log10_row1 = {"Log(10)", "Log(10)", "Machin1", Cutting::primary};
constexpr DriverRow log10_row2 = {"Log(10)", "Log(10)", "Machin2", Cutting::secondary};

struct VerifiedLog {
  const char* name;
  MachinFormula computation;
  MachinFormula verification;
};

// The two formulas of a pair must differ, or the second result would repeat the first and check
// nothing. Log(2) is computed by a formula that has no run of its own here, Log(10) by the one
// that is algorithm 1 when run alone.
constexpr VerifiedLog log2_verified = {"Log(2)", log2_machin3, log2_machin2};
constexpr VerifiedLog log10_verified = {"Log(10)", log10_machin2, log10_machin1};

double run_verify(ComputeSettings* settings, const VerifiedLog& log, ComputationMode mode) {
  return run_verify_driver(settings, log.name, log.name, [&](BigFloat* first, BigFloat* second) {
    machin_sum_pair(settings->heap, log.computation, log.verification, first, second,
                    settings->words, settings->threading_mode, mode);
  });
}

// A run is sized by its slowest ArcCoth, with the sums that wait beside it: one, or two for Compute
// and Verify, of which one also waits for the other's conversion.
void estimate_log(const std::array<MachinFormula, 3>& formulas, u64 words, u32 k, u32 algorithm,
                  ComputationMode mode, u64* memory, u64* disk) {
  const bool verify = algorithm >= 2;
  // The smallest x converges slowest, so each formula must list it first: a term of ArcCoth(26)
  // gains 2 log10(26), about 2.8 digits, and one of ArcCoth(4801) about 7.4.
  const ArcCoth slowest(formulas[verify ? 2 : algorithm].front().x);
  const u64 number = 4 * words;
  estimate_by_mode(
      words, k, mode, memory, disk,
      [&](u64 n) {
        // Summing and converting are separate phases, so the larger need counts. With n = 1000 a
        // sum is 4000 bytes: a plain run takes max(4000 + series, radix), and Compute and Verify
        // 4000 more than that.
        const u64 sum = 4 * n;
        return (verify ? sum : 0) +
               std::max(sum + series_ram_bytes(slowest, n, k), radix_ram_bytes(n, k));
      },
      [&] {
        return std::max((verify ? 3 : 1) * number + series_swap_bytes(slowest, words),
                        radix_disk_bytes(words));
      });
}

}  // namespace

double run_log2_machin1_ram(ComputeSettings* settings) {
  return run_driver(settings, log2_row1, log2_machin1_ram);
}

double run_log2_machin1_swap(ComputeSettings* settings) {
  return run_driver(settings, log2_row1, log2_machin1_swap);
}

double run_log2_machin2_ram(ComputeSettings* settings) {
  return run_driver(settings, log2_row2, log2_machin2_ram);
}

double run_log2_machin2_swap(ComputeSettings* settings) {
  return run_driver(settings, log2_row2, log2_machin2_swap);
}

double run_log2_verify_ram(ComputeSettings* settings) {
  return run_verify(settings, log2_verified, ComputationMode::ram_only);
}

double run_log2_verify_swap(ComputeSettings* settings) {
  return run_verify(settings, log2_verified, ComputationMode::basic_swap);
}

double run_log10_machin1_ram(ComputeSettings* settings) {
  return run_driver(settings, log10_row1, log10_machin1_ram);
}

double run_log10_machin1_swap(ComputeSettings* settings) {
  return run_driver(settings, log10_row1, log10_machin1_swap);
}

double run_log10_machin2_ram(ComputeSettings* settings) {
  return run_driver(settings, log10_row2, log10_machin2_ram);
}

double run_log10_machin2_swap(ComputeSettings* settings) {
  return run_driver(settings, log10_row2, log10_machin2_swap);
}

double run_log10_verify_ram(ComputeSettings* settings) {
  return run_verify(settings, log10_verified, ComputationMode::ram_only);
}

double run_log10_verify_swap(ComputeSettings* settings) {
  return run_verify(settings, log10_verified, ComputationMode::basic_swap);
}

void estimate_log2(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory, u64* disk) {
  // The order must follow the algorithm numbers, which index this array. The last entry is read
  // from the verified pair, so a changed pair changes the estimate too.
  estimate_log({log2_machin1, log2_machin2, log2_verified.computation}, words, k, algorithm, mode,
               memory, disk);
}

void estimate_log10(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory, u64* disk) {
  estimate_log({log10_machin1, log10_machin2, log10_verified.computation}, words, k, algorithm,
               mode, memory, disk);
}

}  // namespace vandrelith
