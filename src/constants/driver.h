// The one routine that runs a computation for the front end: header, clock, compute, hexadecimal
// file, radix table, decimal file, times. Each algorithm of each constant is a row for it:
//
//   constexpr DriverRow ramanujan = {"Pi", "Pi", "Ramanujan", Cutting::secondary};
//
//   double run_pi_ramanujan_ram(ComputeSettings* settings) {
//     return run_driver(settings, ramanujan, pi_ramanujan_ram);
//   }
//
// Every driver returns its seconds without those spent writing digits. It expects the run's heap in
// the settings, and `thread_levels`, `swap_disks` and `twiddle_tables` to be set.

#pragma once

#include <functional>
#include <string_view>

#include "digits/compute_settings.h"
#include "digits/radix_table.h"

namespace vandrelith {

using Driver = double (*)(ComputeSettings* settings);

// Where the radix conversion cuts. The two algorithms of a constant cut differently, so that a
// fault in the conversion cannot give both the same wrong digits.
enum class Cutting { primary, secondary };

struct DriverRow {
  std::string_view title;     // follows "Compute: "
  std::string_view constant;  // the files are "constant - Hex - algorithm" and "... - Dec - ..."
  std::string_view algorithm;
  Cutting cutting;
  bool serves_benchmark = false;  // honours the settings' benchmark_mode
};

using RamCompute = void (*)(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print);
using SwapCompute = void (*)(AllocationHeap* heap, BigFloat* out, u64 words, u32 k);

double run_driver(ComputeSettings* settings, const DriverRow& row, RamCompute compute);
double run_driver(ComputeSettings* settings, const DriverRow& row, SwapCompute compute);

// For compute functions that take further arguments.
double run_driver(ComputeSettings* settings, const DriverRow& row,
                  const std::function<void(BigFloat* out)>& compute);

// Compute and Verify, where one computation yields both results. They are written, not compared.
double run_verify_driver(
    ComputeSettings* settings, std::string_view title, std::string_view constant,
    const std::function<void(BigFloat* computation, BigFloat* verification)>& compute);

// The steps of the routines above, for a driver that takes them in another order.
struct DriverRun {
  const ComputeSettings* settings;
  std::string_view constant;
  i64 start;
  double write_seconds = 0;
  RadixTable table = {};
};

// Prints "action: title", the digit counts, the mode, "Begin Computation:" and `then`, and starts
// the clock.
DriverRun driver_begin(const ComputeSettings& settings, std::string_view action,
                       std::string_view title, std::string_view constant,
                       std::string_view then = "\n");

// When swapping, leaves the number on disk.
void driver_write_hex(DriverRun* run, BigFloat* number, std::string_view algorithm);

// One table serves every number of the run.
void driver_build_table(DriverRun* run, const BigFloat& number);

// Consumes the number. When swapping, leaves the table on disk.
void driver_write_dec(DriverRun* run, BigFloat* number, std::string_view algorithm,
                      Cutting cutting);

// Releases the table, prints both times and returns the computation time.
double driver_finish(DriverRun* run);

}  // namespace vandrelith
