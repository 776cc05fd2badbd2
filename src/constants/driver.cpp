// The run of one computation, shared by every constant: header, clock, digit files and times.

#include "constants/driver.h"

#include <cassert>
#include <string>

#include "digits/output.h"
#include "runtime/console.h"
#include "runtime/timing.h"

namespace vandrelith {
namespace {

// What measure_cpu_frequency takes; it is no part of the computation time.
constexpr double clock_measurement_seconds = 0.0625;

bool is_swapping(const DriverRun& run) {
  return run.settings->computation_mode != ComputationMode::ram_only;
}

// For "Pi", " - Hex - " and "Ramanujan" this gives "Pi - Hex - Ramanujan". Each char is widened by
// itself, so the names have to stay plain ASCII.
std::u16string file_stem(const DriverRun& run, std::string_view base, std::string_view algorithm) {
  const std::string stem = std::string(run.constant).append(base).append(algorithm);
  return {stem.begin(), stem.end()};
}

// The length of the integer part, which for every constant is one word at most.
u64 integer_digits(const BigFloat& number, u32 base) {
  assert(!bigfloat_is_zero(number) && bigfloat_top(number) <= 1);
  // A top below 1 means that even the highest word lies after the point, so the value is under one
  // and has no integer digits.
  if (bigfloat_top(number) < 1) return 0;

  const BigInt& mantissa = number.mantissa;
  u32 integer;
  // Only the top word is needed, so a number that is on disk is not loaded for it: one word is
  // read from the end of its file.
  if (bigint_on_disk_only(mantissa)) {
    swap_set_read_range(mantissa.disk, mantissa.length - 1, &integer, 1);
  } else {
    integer = mantissa.words[mantissa.length - 1];
  }
  u64 digits = 0;
  // Counts the divisions until nothing is left: 3 has one digit in either base, while 12 would
  // have two in base 10 and one in base 16.
  for (; integer != 0; integer /= base) ++digits;
  return digits;
}

}  // namespace

DriverRun driver_begin(const ComputeSettings& settings, std::string_view action,
                       std::string_view title, std::string_view constant, std::string_view then) {
  print(std::string(action).append(": ").append(title));
  print("\n\nDecimal Digits    :   " + format_grouped(settings.decimal_digits));
  print("\nHexadecimal Digits:   " + format_grouped(settings.hex_digits));
  print(settings.computation_mode == ComputationMode::ram_only ? "\n\nMode: Ram Only"
                                                               : "\n\nMode: Basic Disk Swapping");
  print("\n\n\nBegin Computation:\n");
  print(then);
  // The clock starts here, after the header is printed. The run keeps a pointer to the settings
  // and a view of the constant's name, so both must outlive it.
  return {&settings, constant, start_timer()};
}

void driver_write_hex(DriverRun* run, BigFloat* number, std::string_view algorithm) {
  // The seconds that the output returns pile up in the run, and driver_finish takes them off the
  // computation time.
  run->write_seconds += output_hex_digits(
      *run->settings, number, file_stem(*run, " - Hex - ", algorithm), integer_digits(*number, 16));
  if (is_swapping(*run)) bigfloat_swap_out(number);
}

void driver_build_table(DriverRun* run, const BigFloat& number) {
  const ComputeSettings& settings = *run->settings;
  radix_table_build(settings.heap, number, &run->table, settings.computation_mode,
                    settings.threading_mode);
}

void driver_write_dec(DriverRun* run, BigFloat* number, std::string_view algorithm,
                      Cutting cutting) {
  // Needs the table from driver_build_table. The integer digits are counted before the call
  // begins, while the number is still there to be read.
  run->write_seconds +=
      output_dec_digits(*run->settings, number, file_stem(*run, " - Dec - ", algorithm),
                        integer_digits(*number, 10), &run->table, cutting == Cutting::secondary);
  if (is_swapping(*run)) radix_table_swap_out(&run->table);
}

double driver_finish(DriverRun* run) {
  // The table goes before the clock is read, so its release still counts as computation.
  radix_table_destroy(&run->table);
  // With 100 seconds on the clock and 12 of them spent writing, the result is 88. The second total
  // below reads the clock afresh and leaves the writing in.
  const double seconds = elapsed_seconds(run->start) - run->write_seconds;
  print("\n\nTotal Computation Time:  ");
  print_seconds(seconds);
  print("\nTotal Time (including writing digits):  ");
  print_seconds(elapsed_seconds(run->start));
  print("\n\n");
  return seconds;
}

double run_driver(ComputeSettings* settings, const DriverRow& row,
                  const std::function<void(BigFloat* out)>& compute) {
  DriverRun run = driver_begin(*settings, "Compute", row.title, row.constant);
  BigFloat number;
  compute(&number);
  bigfloat_compact(&number);

  // Both the row and the settings must ask for it. A benchmark then writes no hexadecimal file,
  // and measures the processor's clock instead.
  if (row.serves_benchmark && settings->benchmark_mode) {
    settings->measured_hz = measure_cpu_frequency();
    // The measurement runs inside the timed stretch, so its fixed length is booked as writing time
    // and drops out of the result.
    run.write_seconds += clock_measurement_seconds;
    // Takes the place of the swapping out that driver_write_hex does in the other branch.
    bigfloat_set_aside(settings->computation_mode, &number);
  } else {
    print("\n");
    driver_write_hex(&run, &number, row.algorithm);
  }
  print("\n");

  driver_build_table(&run, number);
  driver_write_dec(&run, &number, row.algorithm, row.cutting);
  return driver_finish(&run);
}

// A plain function picks its overload by its parameters: one with the final print flag comes here,
// one without it goes to the swapping form below. The flag is always set, as a driver run owns the
// status line.
double run_driver(ComputeSettings* settings, const DriverRow& row, RamCompute compute) {
  return run_driver(settings, row, [=](BigFloat* out) {
    compute(settings->heap, out, settings->words, settings->threading_mode, true);
  });
}

double run_driver(ComputeSettings* settings, const DriverRow& row, SwapCompute compute) {
  return run_driver(settings, row, [=](BigFloat* out) {
    compute(settings->heap, out, settings->words, settings->threading_mode);
  });
}

double run_verify_driver(
    ComputeSettings* settings, std::string_view title, std::string_view constant,
    const std::function<void(BigFloat* computation, BigFloat* verification)>& compute) {
  DriverRun run = driver_begin(*settings, "Compute and Verify", title, constant);
  BigFloat computation;
  BigFloat verification;
  compute(&computation, &verification);
  // Both numbers go in one call, as both are still needed for two files each.
  bigfloat_compact(&computation, &verification);

  print("\n");
  // Both hexadecimal files come first, because writing the decimal digits consumes a number.
  driver_write_hex(&run, &computation, "Computation");
  driver_write_hex(&run, &verification, "Verification");
  print("\n");

  // Built from the first number while it still exists, and then used for both decimal files,
  // though the second one cuts differently.
  driver_build_table(&run, computation);
  driver_write_dec(&run, &computation, "Computation", Cutting::primary);
  print("\n");
  driver_write_dec(&run, &verification, "Verification", Cutting::secondary);
  return driver_finish(&run);
}

}  // namespace vandrelith
