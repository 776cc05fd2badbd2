// The clocks on POSIX: the performance counter is CLOCK_MONOTONIC_RAW, counted in nanoseconds.

#include "platform/clock.h"

#include <ctime>

namespace vandrelith::platform {
namespace {

constexpr i64 nanoseconds_per_second = 1'000'000'000;

bool read_nanoseconds(clockid_t clock, i64* nanoseconds) {
  timespec now;
  if (clock_gettime(clock, &now) != 0) return false;
  *nanoseconds = now.tv_sec * nanoseconds_per_second + now.tv_nsec;
  return true;
}

}  // namespace

// The raw clock is the hardware's own, never slewed towards a time server.
bool performance_counter(i64* ticks) { return read_nanoseconds(CLOCK_MONOTONIC_RAW, ticks); }

bool performance_frequency(i64* ticks_per_second) {
  *ticks_per_second = nanoseconds_per_second;
  return true;
}

// The wall clock keeps to the time service, where one runs: a clock beside the hardware's own.
i64 clock_milliseconds() {
  i64 nanoseconds = 0;
  read_nanoseconds(CLOCK_MONOTONIC, &nanoseconds);
  return nanoseconds / 1'000'000;
}

i64 calendar_seconds() { return std::time(nullptr); }

}  // namespace vandrelith::platform
