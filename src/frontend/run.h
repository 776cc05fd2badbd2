// The run set-up: from a finished settings record to one computation.

#pragma once

#include "digits/compute_settings.h"

namespace vandrelith {

// Publishes the threads and the swap disks, reserves the estimate plus a margin as the run's heap
// (which the record then owns), builds the FFT tables, runs the driver that the record selects and
// frees the tables. Returns the driver's seconds; 0 when no driver fits the record.
double run_computation(ComputeSettings* settings);

// One Ram Only computation of Pi by the Chudnovsky formula, on a record of its own.
double run_pi_benchmark_once(u64 digits, u32 k);

}  // namespace vandrelith
