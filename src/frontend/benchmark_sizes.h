// The sizes of the Pi benchmarks, with the last ten digits that each must end in, and what each
// needs. Benchmark Pi and the batch benchmark offer the same rows.

#pragma once

#include <span>

#include "digits/compute_settings.h"

namespace vandrelith {

struct BenchmarkSize {
  u64 digits;
  u64 expected;  // no_reference_digits where none are established
};

std::span<const BenchmarkSize> standard_sizes();

// The sizes 2^j for j from 20 to 37.
inline constexpr u32 first_pow2 = 20;
inline constexpr u32 last_pow2 = 37;
u64 pow2_expected(u32 j);

// A record for estimating benchmark runs: Pi by the Chudnovsky formula, Ram Only, at k.
void init_estimate_record(ComputeSettings* scratch, u32 k);

// The Ram Only estimate of a run of `digits`, without the run set-up's margin.
u64 benchmark_estimate(ComputeSettings* scratch, u64 digits);

// Whether the program can run a benchmark of that estimate. vandrelith32 needs room for its own
// code and data beside the heap.
bool benchmark_fits(u64 estimate);

}  // namespace vandrelith
