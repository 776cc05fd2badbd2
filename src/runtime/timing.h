// Elapsed time, and the processor's clock measured against it.

#pragma once

#include "platform/types.h"

namespace vandrelith {

// A reading of the performance counter, to be handed to elapsed_seconds later.
i64 start_timer();
double elapsed_seconds(i64 start);

// The time-stamp counter, always of the same processor, so that readings can be subtracted.
u64 read_cycle_counter_pinned();

// Time-stamp counts per second, measured over a sixteenth of a second.
u64 measure_cpu_frequency();

}  // namespace vandrelith
