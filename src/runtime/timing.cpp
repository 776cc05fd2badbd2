// Readings of the performance counter, and the time-stamp counter held against it on one
// processor.

#include "runtime/timing.h"

#include "platform/clock.h"
#include "platform/processor.h"
#include "platform/system.h"
#include "platform/thread.h"
#include "runtime/console.h"
#include "runtime/fatal.h"

namespace vandrelith {
namespace {

using ClockCall = bool(i64*);

i64 read_for_timing(ClockCall call) {
  i64 value;
  if (call(&value)) return value;
  print("\nUnable to access CPU cycle counter.\n");
  platform::exit_process(1);
}

i64 read_for_measuring(ClockCall call) {
  i64 value;
  if (!call(&value)) fatal_message("Unable to measure clock speed.");
  return value;
}

// The time-stamp counters of different processors need not agree.
template <class Reading>
u64 on_first_processor(Reading reading) {
  constexpr const char* failure = "Unable to set Affinity Mask.";
  if (!platform::pin_to_first_processor()) fatal_message(failure);
  const u64 result = reading(read_for_measuring(platform::performance_frequency));
  if (!platform::unpin_from_processor()) fatal_message(failure);
  return result;
}

struct Instant {
  u64 cycles;
  i64 ticks;
};

// Both counters at one moment. A thread that is preempted between two readings would see a clock
// that is off by the length of its absence, so the tightest of a few brackets is taken.
Instant read_both_counters() {
  constexpr int attempts = 4;
  Instant best{};
  u64 best_width = ~u64{0};
  for (int i = 0; i < attempts; ++i) {
    const u64 before = platform::time_stamp_counter();
    const i64 ticks = read_for_measuring(platform::performance_counter);
    const u64 width = platform::time_stamp_counter() - before;
    if (width < best_width) {
      best = {before, ticks};
      best_width = width;
    }
  }
  return best;
}

}  // namespace

i64 start_timer() { return read_for_timing(platform::performance_counter); }

double elapsed_seconds(i64 start) {
  const i64 ticks = start_timer() - start;
  return double(ticks) / double(read_for_timing(platform::performance_frequency));
}

u64 read_cycle_counter_pinned() {
  return on_first_processor([](i64) { return platform::time_stamp_counter(); });
}

u64 measure_cpu_frequency() {
  return on_first_processor([](i64 frequency) {
    const Instant start = read_both_counters();
    Instant end = start;
    while (u64(end.ticks - start.ticks) <= u64(frequency) / 16) end = read_both_counters();
    return u64(double(end.cycles - start.cycles) / double(u64(end.ticks - start.ticks)) *
               double(frequency));
  });
}

}  // namespace vandrelith
