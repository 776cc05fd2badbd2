// The clocks. The benchmark plays them against each other, so each has a source of its own where
// the system offers one.

#pragma once

#include "platform/types.h"

namespace vandrelith::platform {

// The high-resolution monotonic counter and its ticks per second; false if there is none.
bool performance_counter(i64* ticks);
bool performance_frequency(i64* ticks_per_second);

// Wall-clock milliseconds from an arbitrary start.
i64 clock_milliseconds();

// Seconds since 1970 by the calendar clock.
i64 calendar_seconds();

}  // namespace vandrelith::platform
