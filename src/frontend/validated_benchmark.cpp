// The validated run. Three clocks time it: the wall clock, the performance counter and the
// time-stamp counter at the frequency measured before the run. A record is written only when they
// agree, the digits are right, no product was corrected and the frequency readings agree.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "bignum/multiply.h"
#include "frontend/pi_benchmark.h"
#include "frontend/run.h"
#include "frontend/settings.h"
#include "platform/build.h"
#include "platform/clock.h"
#include "platform/processor.h"
#include "runtime/console.h"
#include "runtime/fatal.h"
#include "runtime/output_file.h"
#include "runtime/timing.h"

namespace vandrelith {
namespace {

// The tolerances. The wall clock keeps to the time service, the other two to the hardware alone,
// so a clock that runs off by a tenth shows against the one that a time service holds right. That
// is twice the 5% allowed: over a run of a minute it fails by six seconds. A healthy machine, a
// busy virtual one included, stays far inside: a time service slews the wall clock by at most 0.05%
// in ordinary running, and faster only while it works off an offset of many seconds. The absolute
// allowance is for the fixed costs around the run (the thread may wait for the first processor
// before the time-stamp reading, and the wall clock counts milliseconds), which half a second
// covers on a loaded machine.
constexpr double timer_ratio_tolerance = 0.95;
constexpr double timer_tolerance_seconds = 0.5;
// The frequencies (the system's nominal clock and the three measurements) must agree within 5%
// once the clocks disagree by more than a tenth of a second. Below that, a nominal figure that is
// off, as a rounded or boot-time figure can be, cannot have touched the time.
constexpr double frequency_ratio_tolerance = 0.95;
constexpr double frequency_tolerance_seconds = 0.1;

struct Spread {
  double lo;
  double hi;
  bool ratio_reaches(double ratio) const { return lo >= ratio * hi; }
  bool width_within(double width) const { return hi - lo <= width; }
};

template <class... T>
Spread spread_of(T... values) {
  return {std::min({double(values)...}), std::max({double(values)...})};
}

constexpr const char* counter_failure = "Unable to access CPU cycle counter for validation.";

i64 read_counter() {
  i64 ticks;
  if (!platform::performance_counter(&ticks)) fatal_message(counter_failure);
  return ticks;
}

struct ClockReadings {
  i64 milliseconds;
  i64 ticks;
  u64 cycles;
};

// The order of the readings nests the three intervals around the run, the time-stamp one
// innermost.
ClockReadings read_clocks_before() {
  const i64 milliseconds = platform::clock_milliseconds();
  const i64 ticks = read_counter();
  return {milliseconds, ticks, read_cycle_counter_pinned()};
}

ClockReadings read_clocks_after() {
  const u64 cycles = read_cycle_counter_pinned();
  const i64 ticks = read_counter();
  return {platform::clock_milliseconds(), ticks, cycles};
}

// 60 bits from the C library's generator, seeded with the time.
u64 draw_salt() {
  std::srand(unsigned(platform::calendar_seconds()));
  u64 salt = 0;
  for (int i = 0; i < 4; ++i) salt = salt << 15 | u64(std::rand() & 0x7FFF);
  return salt;
}

void write_record(const RecordValues& values, double seconds, const std::string& checksum) {
  const std::string brand = brand_text(values.brand);
  const std::string time = record_time(seconds);
  print(std::string("Program Version:    ") + version_text + "\n");
  print("Processor(s):       " + brand + "\n");
  print("CPU Frequency:      " + format_grouped(values.frequency) +
        " Hz  (frequency may be inaccurate)\n");
  print("Thread(s):          " + format_grouped(u64{1} << values.k) + "\n");
  print("Digits:             " + format_grouped(values.digits) + "\n");
  print("Total Time:         " + format_g(seconds) + " seconds\n");
  print("Checksum:           " + checksum + "\n");

  AllocationHeap heap;
  heap_create(nullptr, &heap, 1024);
  OutputFile file;
  output_file_open(&heap, &file, u"Validation.txt");
  output_file_write(&file, std::string("Program Version:    ") + version_text + "\r\n");
  output_file_write(&file, "Processor(s):       " + brand + "\r\n");
  output_file_write(&file, "CPU Frequency:      " + std::to_string(values.frequency) + "\r\n");
  output_file_write(&file, "Thread(s):          2^" + std::to_string(values.k) + "\r\n");
  output_file_write(&file, "Digits:             " + std::to_string(values.digits) + "\r\n");
  output_file_write(&file, "Total Time:         " + time + "\r\n");
  output_file_write(&file, "Checksum:           " + checksum + "\r\n");
  output_file_close(&file);
  heap_destroy(&heap);
}

}  // namespace

bool clocks_agree(double wall, double counter, double cycles) {
  const Spread times = spread_of(wall, counter, cycles);
  return times.ratio_reaches(timer_ratio_tolerance) || times.width_within(timer_tolerance_seconds);
}

bool frequencies_agree(u64 nominal, u64 before, u64 during, u64 after, double time_spread) {
  return spread_of(nominal, before, during, after).ratio_reaches(frequency_ratio_tolerance) ||
         time_spread <= frequency_tolerance_seconds;
}

void run_validated_benchmark(u64 digits, u32 k, u64 expected) {
  i64 frequency;
  if (!platform::performance_frequency(&frequency)) fatal_message(counter_failure);
  if (frequency == 0)
    fatal_message("CPU cycle counter is not supported. No validation can be done.");
  const bool checked = expected != no_reference_digits;
  if (!checked) {
    print("There are no reference digits for this size: the digits will not be checked,\n");
    print("and no Validation.txt will be written.\n\n");
  }

  const ClockReadings before = read_clocks_before();
  const u64 hz_before = measure_cpu_frequency();
  ComputeSettings settings;
  init_settings(nullptr, &settings);
  preset_pi_benchmark(&settings, digits, k);
  thread_levels = settings.threading_mode;
  settings.benchmark_mode = true;
  const double seconds = run_computation(&settings);
  const u64 hz_during = settings.measured_hz;
  destroy_settings(&settings);
  const ClockReadings after = read_clocks_after();

  const double wall = double(after.milliseconds - before.milliseconds) * 0.001;
  const double counter = double(after.ticks - before.ticks) / double(frequency);
  const double cycles = double(after.cycles - before.cycles) / double(hz_before);
  if (!clocks_agree(wall, counter, cycles)) {
    fatal_message("Sanity Check Error... Unable to validate benchmark...");
  }
  print("\n");
  if (!checked) {
    print("Total Time:         " + format_g(seconds) + " seconds\n");
    print("The digits were not checked: this is no validated benchmark.\n");
    return;
  }
  check_pi_digits(expected);
  print("Benchmark Successful. The digits appear to be OK.\n\n");

  const u64 hz_after = measure_cpu_frequency();
  const u64 nominal_hz = u64{platform::nominal_mhz()} * 1'000'000;
  if (nominal_hz == 0) fatal_message("Error detecting clock speed.");
  const Spread times = spread_of(wall, counter, cycles);
  if (!frequencies_agree(nominal_hz, hz_before, hz_during, hz_after, times.hi - times.lo)) {
    fatal_message("Abnormal frequency measurement. Unable to validate benchmark...");
  }

  const RecordValues values = {version_text, record_brand(), hz_after, k, digits};
  write_record(values, seconds, make_checksum(values, draw_salt(), float(seconds)));
}

}  // namespace vandrelith
