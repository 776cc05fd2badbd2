// Runs a driver as the front end would, in a heap of just its estimate, and checks all it leaves
// behind. Each run is a child process, so that a stop is reported with the screen that led to it.

#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "constants/driver.h"
#include "constants/estimate.h"
#include "support/harness.h"

namespace vandrelith {

// The `algorithm` of Compute and Verify, whose files are "Computation" and "Verification".
inline constexpr std::string_view both_results = {};

// A row of algorithms.cpp.
struct SweptAlgorithm {
  std::string name;
  std::string_view reference;
  std::string_view constant;
  std::string_view algorithm;
  Driver ram;
  Driver swap;
  Estimator estimate;
  u32 algorithm_number;
  u32 (*parameter)(u64 hex_digits) = nullptr;
};

std::vector<SweptAlgorithm> swept_algorithms();
SweptAlgorithm swept_algorithm(std::string_view name);
inline void PrintTo(const SweptAlgorithm& row, std::ostream* out) { *out << row.name; }

// What the run set-up reserves beyond the estimate.
inline constexpr u64 heap_margin = u64{1} << 20;

struct SweptRun {
  u64 digits;
  u32 k = 0;
  ComputationMode mode = ComputationMode::ram_only;
  u64 margin = heap_margin;  // the heap is the estimate and this
};

struct SweptResult {
  std::string screen;
  std::string decimal;
  std::string hex;
};

u64 estimated_heap(const SweptAlgorithm& row, const SweptRun& run);

// The least heap in which the run succeeds, to within 1%. It takes about ten runs to find.
u64 least_heap(const SweptAlgorithm& row, const SweptRun& run);

// Expects the run to succeed in its estimate and its margin, to give back every block and to leave
// only its digit files, both pairs the same if there are two. Swapping runs get two disks.
SweptResult expect_run(const SweptAlgorithm& row, const SweptRun& run);

// The same, and that the files hold the reference digits; there must be some for this size.
SweptResult expect_reference_run(const SweptAlgorithm& row, const SweptRun& run);

// The same, and that the files are the beginnings of those of a longer run.
void expect_prefix_run(const SweptAlgorithm& row, const SweptRun& run, const SweptResult& longer);

}  // namespace vandrelith
