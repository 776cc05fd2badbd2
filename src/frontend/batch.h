// "Batch Benchmark Pi": Pi by the Chudnovsky formula at every size of a series between two sizes,
// each repeated up to a number of trials or a time, and the best time of each size in
// Benchmarks.txt.

#pragma once

#include <vector>

#include "platform/types.h"

namespace vandrelith {

enum class BatchType : u32 { standard = 0, pow2 = 1, dense = 2 };

struct BatchSettings {
  BatchType type;
  u64 start;  // decimal digits, a size of the series, at most end
  u64 end;
  u32 k;
  u64 max_iterations;  // at least 1
  u64 stop_seconds;    // no further trial once a size has taken this long
};

// One size of a series, by the number that the pickers show.
struct SeriesSize {
  u32 option;
  u64 digits;
  u64 expected;  // no_reference_digits where the digits are not checked
};

// The sizes of the series that fit this program at 2^k threads.
std::vector<SeriesSize> batch_series(BatchType type, u32 k);

// The dense series: 10,000, 12,000, 15,000, 20,000, 25,000, 40,000, 50,000, 75,000, 100,000, ...
u64 dense_size(u32 i);

void batch_benchmark();

// Runs the sizes from start to end and writes Benchmarks.txt.
void run_batch(const BatchSettings& settings);

}  // namespace vandrelith
