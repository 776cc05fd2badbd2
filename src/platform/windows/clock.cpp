// The clocks on Windows: the performance counter is QueryPerformanceCounter at its own frequency;
// the millisecond clock is the tick count, which never wraps in 64 bits.

#include "platform/clock.h"

#include <windows.h>

#include <ctime>

namespace vandrelith::platform {

bool performance_counter(i64* ticks) {
  LARGE_INTEGER now;
  if (!QueryPerformanceCounter(&now)) return false;
  *ticks = now.QuadPart;
  return true;
}

bool performance_frequency(i64* ticks_per_second) {
  LARGE_INTEGER frequency;
  if (!QueryPerformanceFrequency(&frequency)) return false;
  *ticks_per_second = frequency.QuadPart;
  return true;
}

i64 clock_milliseconds() { return i64(GetTickCount64()); }

i64 calendar_seconds() { return _time64(nullptr); }

}  // namespace vandrelith::platform
