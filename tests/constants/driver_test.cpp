// What the sweeps do not look at: the screen, integer parts of other lengths, the benchmark.

#include <algorithm>

#include "constants/e/e.h"
#include "platform/build.h"
#include "sweep.h"

namespace vandrelith {
namespace {

TEST(Driver, ScreenOfOneComputation) {
  const std::string screen = expect_run(swept_algorithm("sqrt2"), {1000}).screen;
  EXPECT_THAT(screen, testing::StartsWith("Compute: sqrt(2)\n\n"
                                          "Decimal Digits    :   1,000\n"
                                          "Hexadecimal Digits:   831\n\n"
                                          "Mode: Ram Only\n\n\n"
                                          "Begin Computation:\n\n"
                                          "Computing: sqrt(2)\n\n"
                                          "Algorithm: Newton's Method\n\n"));
  expect_in_order(
      screen, {"Time:    ", "\nSqrt Time: ", " hours )\n\nWriting Hexadecimal Digits:",
               "written\n\nConstructing Base Conversion Table:\n", "\n\nTotal Computation Time:  ",
               " hours )\n\nTotal Time (including writing digits):  ", " hours )\n\n\n"});
}

TEST(Driver, ScreenOfComputeAndVerify) {
  expect_in_order(
      expect_run(swept_algorithm("e_verify"), {1000, 0, ComputationMode::basic_swap}).screen,
      {"Compute and Verify: e = 2.71828...\n\n", "Mode: Basic Disk Swapping\n\n",
       "Begin Computation:\n\nSumming Series:  ", " terms\n",
       "\rTime: ", ")\n\nFinal Division - 1/exp(-1)...\n", "\rMultiplying...  \t( 1,031 )",
       ")\n\nFinal Division - exp(1)...\n", ")\n\nTotal Time: ", ")\n\nWriting Hexadecimal Digits:",
       "written\n", "Writing Hexadecimal Digits:", "Total Computation Time:"});
}

TEST(Driver, IntegerPartsOfEveryLength) {
  using Root = std::tuple<std::string_view, std::string_view, u32 (*)(u64)>;
  SweptAlgorithm row = swept_algorithm("sqrt2");
  for (const Root& root :
       {Root{"sqrt3", "Sqrt(3)", [](u64) { return 3u; }},
        Root{"sqrt1000000007", "Sqrt(1000000007)", [](u64) { return 1000000007u; }},
        Root{"sqrt4294967295", "Sqrt(4294967295)", [](u64) { return ~0u; }}}) {
    std::tie(row.reference, row.constant, row.parameter) = root;
    const u64 digits = by_build(100'000, 1'000);
    const SweptResult longer = expect_reference_run(row, {digits, 1});
    expect_prefix_run(row, {28}, longer);
    expect_prefix_run(row, {digits / 2, 0, ComputationMode::basic_swap}, longer);
  }
}

// Too short for the products on disk, a swapping run multiplies in RAM as a Ram Only run does. In
// vandrelith32, where they start at 500,000 words, that takes runs of millions of digits beyond
// the margin; here it is seen without it.
TEST(Estimators, SwappingBelowTheProductsOnDiskNeedsTheHeapOfRam) {
  expect_run(swept_algorithm("sqrt2"), {30'000, 0, ComputationMode::basic_swap, 0});
}

// The estimate leaves the Newton iteration out, since the radix conversion needs more. So far out
// the run has half a percent to spare.
TEST(DriverLong, SqrtAtTwoHundredMillionDigitsInRam) {
  expect_run(swept_algorithm("sqrt2"), {200'000'000});
}

TEST(Driver, BenchmarkMeasuresTheClockInPlaceOfTheHexadecimalFile) {
  for (const bool serves : {false, true}) {
    const TestDirectory directory;
    TestHeap heap(heap_margin);
    ComputeSettings settings = {};
    settings.decimal_digits = 30;
    settings.hex_digits = 25;
    settings.words = 5;
    settings.computation_mode = ComputationMode::ram_only;
    settings.heap = heap;
    settings.benchmark_mode = true;
    output_of([&] {
      run_driver(&settings, {"e", "e", "x", Cutting::primary, serves}, e_exp1_ram);
    });

    EXPECT_EQ(read_file("e - Dec - x.txt"), "2.718281828459045235360287471352");
    EXPECT_EQ(directory.file_count(), serves ? 1u : 2u);
    EXPECT_EQ(settings.measured_hz != 0, serves);
  }
}

TEST(Estimators, OnlySwappingNeedsDiskAndUnknownModesAreLeftAlone) {
  for (const SweptAlgorithm& row : swept_algorithms()) {
    SCOPED_TRACE(row.name);
    // Beyond 32 bits in every product of vandrelith64, and near the top of vandrelith32's range.
    constexpr u64 words = by_build<u64>(5'000'000'000, 200'000'000);
    const auto estimate = [&](ComputationMode mode) {
      std::pair<u64, u64> bytes = {1, 1};
      row.estimate(words, 3, row.algorithm_number, mode, &bytes.first, &bytes.second);
      return bytes;
    };
    using testing::Gt, testing::Lt, testing::AllOf, testing::Pair;
    const auto plausible = AllOf(Gt(16 * words), Lt(200 * words));
    EXPECT_THAT(estimate(ComputationMode::ram_only), Pair(plausible, 0u));
    EXPECT_THAT(estimate(ComputationMode::basic_swap), Pair(Gt(8 * words), plausible));
    EXPECT_THAT(estimate(ComputationMode::advanced_swap), Pair(1u, 1u));
  }
}

}  // namespace
}  // namespace vandrelith
