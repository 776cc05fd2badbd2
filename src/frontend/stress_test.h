// The stress test: two workers compute one constant after another, each by two formulas, and stop
// the program at the first pair of results that disagree. The products' check is switched to
// detection only, so an error that it finds stops the program as well.

#pragma once

#include "digits/compute_settings.h"
#include "platform/build.h"

namespace vandrelith {

// The least memory limit that the menu accepts, and the first that it refuses.
inline constexpr u64 min_stress_limit = u64{64} << 20;
inline constexpr u64 stress_limit_cap = by_build(u64{1} << 63, u64{1} << 31);

// The memory-limit menu; then the test, which never returns.
[[noreturn]] void stress_test_menu();

// Two workers with a heap of half the limit each: one on a new thread, one on this one.
[[noreturn]] void start_stress_test(u64 limit);

// One worker, and what it keeps from test to test.
struct StressWorker {
  AllocationHeap* heap;
  u64 sizing_budget;  // what the steps are sized to
  u32 k;              // the threading mode of its computations
  u32 number;         // as it reports itself: 0 for the worker on the calling thread
  i64 start;          // the performance counter at its start
};

// A worker with a heap of `budget` bytes; flag 1 for the one on the calling thread. Stops the
// program when the heap is too small to size a step.
StressWorker start_stress_worker(AllocationHeap* heap, u64 budget, u32 flag);

// Test t, counted from 1: the worker's step of the cycle by both formulas, and the report. Stops
// the program when the two disagree.
void run_stress_test_number(const StressWorker& worker, u64 t);

// The size of one step of the test: the most decimal digits whose Ram Only estimate for the
// constant by that algorithm stays below the budget, never below 1,048,576 unless that size does
// not fit. `parameter` is what the settings derive for that size (n = 2^parameter for the
// Euler-Mascheroni constant). The scratch record lives on `heap` while it searches.
struct StressSize {
  u64 digits;
  u32 parameter;
};
StressSize fit_digits_to_budget(AllocationHeap* heap, ConstantId id, u32 algorithm, u64 budget);

}  // namespace vandrelith
