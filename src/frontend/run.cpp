// The run set-up: the process-wide threads and swap disks, the run's one heap, the FFT tables for
// the run's size, and the driver.

#include "frontend/run.h"

#include "bignum/multiply.h"
#include "frontend/constant_table.h"
#include "frontend/settings.h"
#include "platform/build.h"
#include "runtime/console.h"
#include "runtime/fatal.h"
#include "transforms/fft/twiddles.h"

namespace vandrelith {
namespace {

// The words by which the operands of a run's products can exceed its precision.
constexpr u64 operand_margin_words = 100;

}  // namespace

double run_computation(ComputeSettings* settings) {
  print("Threads = ");
  print_uint(u32{1} << settings->threading_mode);
  print("\n");
  thread_levels = settings->threading_mode;
  swap_disks = settings->swap_disk_list;

  print("Allocating and Reserving Memory...  \t");
  settings->memory_needed += run_heap_margin;
  if (!is_64_bit && settings->memory_needed >= u64{1} << 32) {
    fatal_message("Error: Memory Requirement is Larger than the Address Space.");
  }
  settings->heap = heap_array<AllocationHeap>(nullptr, 1);
  heap_create(nullptr, settings->heap, settings->memory_needed);
  print_byte_size(settings->memory_needed);
  print("\n");

  print("Constructing FFT lookup tables...\n");
  twiddles_init(settings->words + operand_margin_words);
  print("\n\n");

  const Driver driver = select_driver(*settings);
  const double seconds = driver != nullptr ? driver(settings) : 0.0;
  twiddles_free();
  return seconds;
}

double run_pi_benchmark_once(u64 digits, u32 k) {
  ComputeSettings settings;
  init_settings(nullptr, &settings);
  if (const char* const refusal = preset_pi_benchmark(&settings, digits, k)) {
    fatal_message(refusal);
  }
  const double seconds = run_computation(&settings);
  destroy_settings(&settings);
  return seconds;
}

}  // namespace vandrelith
