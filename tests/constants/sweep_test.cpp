// The sweeps that every row of algorithms.cpp goes through. Each first proves one long run against
// the reference digits, and then holds shorter runs to be its prefixes.

#include "sweep.h"

#include "platform/build.h"
#include "runtime/console.h"

namespace vandrelith {
namespace {

using enum ComputationMode;

constexpr u64 fewest_digits = 28;
constexpr u32 threading_modes = max_threading_mode + 1;

// Sizes from `first` up to `end`, each `step` times the last, and the threading modes in turn.
void sweep(const SweptAlgorithm& row, const SweptResult& longer, ComputationMode mode, u64 first,
           u64 end, double step) {
  u32 k = 0;
  for (u64 digits = first; digits < end; digits = u64(double(digits) * step) + 1) {
    expect_prefix_run(row, {digits, k++ % threading_modes, mode}, longer);
  }
}

struct Sweep : testing::TestWithParam<SweptAlgorithm> {};
struct SweepLong : Sweep {};

TEST_P(Sweep, SmallSizesInRam) {
  const u64 longest = by_build(100'000, 1'000);
  const SweptResult longer = expect_reference_run(GetParam(), {longest});
  sweep(GetParam(), longer, ram_only, fewest_digits, longest, by_build(1.58, 3.0));
}

// The reference run takes the deepest threading mode, which the sizes below do not reach.
TEST_P(Sweep, SmallSizesSwapping) {
  const u64 longest = by_build(100'000, 1'000);
  const SweptResult longer =
      expect_reference_run(GetParam(), {longest, max_threading_mode, basic_swap});
  sweep(GetParam(), longer, basic_swap, fewest_digits + 1, longest, by_build(9.0, 6.0));
}

// Large enough for the NTT, and when swapping for the products on disk.
TEST_P(Sweep, LargeSizeInBothModes) {
  const u64 digits = by_build(1'000'000, 1'000);
  const SweptResult longer = expect_reference_run(GetParam(), {digits, 1, basic_swap});
  expect_prefix_run(GetParam(), {digits / 3, 2}, longer);
  expect_prefix_run(GetParam(), {fewest_digits, 0, basic_swap}, longer);
}

// Below the size of the products on disk, a swapping run multiplies in RAM, and the margin must
// not be what makes room for that.
TEST_P(Sweep, SwappingBelowTheDiskProductsNeedsNoMargin) {
  expect_run(GetParam(), {30'000, 1, basic_swap, 0});
}

// A size at which the series of both programs split into threads. vandrelith32's sweeps above are
// too short to split, so there the threading modes 3 and 8 are held to the reference digits here.
TEST_P(Sweep, Threads) {
  const u64 digits = by_build(100'000, 10'000);
  expect_reference_run(GetParam(), {digits, 2});
  if (is_64_bit) return;
  for (const ComputationMode mode : {ram_only, basic_swap}) {
    for (const u32 k : {3u, 8u}) expect_reference_run(GetParam(), {digits, k, mode});
  }
}

TEST_P(SweepLong, DenseSizesInRam) {
  const u64 longest = by_build(2'000'000, 10'000);
  const SweptResult longer = expect_reference_run(GetParam(), {longest, 3});
  sweep(GetParam(), longer, ram_only, fewest_digits, longest, 1.06);
}

TEST_P(SweepLong, EveryThreadingModeAtMillionsOfDigits) {
  const u64 longest = by_build(10'000'000, 10'000);
  const SweptResult longer = expect_reference_run(GetParam(), {longest, 3});
  for (const ComputationMode mode : {ram_only, basic_swap}) {
    sweep(GetParam(), longer, mode, longest / 5, longest / 2, 1.11);
  }
}

// Every threading mode at each size, in both modes: where the estimates are most easily short.
TEST_P(SweepLong, EveryThreadingModeAtEachSize) {
  const u64 longest = by_build(2'000'000, 10'000);
  const SweptResult longer = expect_reference_run(GetParam(), {longest, 8, basic_swap});
  for (const ComputationMode mode : {ram_only, basic_swap}) {
    for (const u64 digits : {u64{28}, u64{1'000}, longest / 50, longest / 5, longest - 1}) {
      for (u32 k = 0; k < threading_modes; ++k)
        expect_prefix_run(GetParam(), {digits, k, mode}, longer);
    }
  }
}

// Shows how close the estimate is, at a size where the margin hides little.
TEST_P(SweepLong, EstimateCoversTheLeastHeap) {
  for (const SweptRun run : {SweptRun{by_build(5'000'000, 5'000), 3, ram_only},
                             SweptRun{by_build(5'000'000, 5'000), 3, basic_swap}}) {
    const u64 estimate = estimated_heap(GetParam(), run);
    const u64 least = least_heap(GetParam(), run);
    print("needs " + format_grouped(least) + " of " + format_grouped(estimate) + " bytes\n");
    EXPECT_LE(least, estimate + heap_margin);
  }
}

const auto row_name = [](const auto& row) { return row.param.name; };
INSTANTIATE_TEST_SUITE_P(, Sweep, testing::ValuesIn(swept_algorithms()), row_name);
INSTANTIATE_TEST_SUITE_P(, SweepLong, testing::ValuesIn(swept_algorithms()), row_name);

}  // namespace
}  // namespace vandrelith
