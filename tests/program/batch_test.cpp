// "Batch Benchmark Pi" and Benchmarks.txt.

#include <vector>

#include "platform/build.h"
#include "program.h"

namespace vandrelith {
namespace {

using testing::HasSubstr, testing::MatchesRegex, testing::StartsWith;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool built_with_sanitizer = true;
#else
constexpr bool built_with_sanitizer = false;
#endif

// The header of Benchmarks.txt, then its size lines.
void expect_benchmarks_file(const std::vector<u64>& sizes) {
  const std::string text = read_file("Benchmarks.txt");
  const std::string start =
      std::string("Program Version:\t") + version_text + "\r\nProcessor(s):   \t";
  EXPECT_THAT(text, StartsWith(start));
  constexpr std::string_view heading = "\r\n\r\nDigits\tBest Time\r\n\r\n";
  const usize table = text.find(heading);
  ASSERT_NE(table, text.npos);
  EXPECT_THAT(
      text.substr(0, table),
      MatchesRegex(".*\r\nCPU Frequency:  \t[1-9][0-9]+\r\nThread\\(s\\):      \t[1-9][0-9]*"));
  std::string lines;
  for (const u64 size : sizes) lines += "   " + std::to_string(size) + "\t[0-9]+\\.[0-9]{3}\r\n";
  EXPECT_THAT(text.substr(table + heading.size()), MatchesRegex(lines));
}

TEST(BatchBenchmark, EachSeriesWritesItsBestTimes) {
  struct Case {
    const char* series;
    const char* choices;
    std::vector<u64> sizes;
    const char* trials;
  };
  // Dense: three trials allowed but none after the stop time of 0. Powers of two: two trials
  // before a stop time that no trial reaches.
  std::vector<Case> cases = {
      {"dense", "1\n3\n2\n24\n3\n25\n5\n3\n6\n0\n", {10'000, 12'000}, "Total Trials: 1\n"},
  };
  if (!program_is_emulated()) {
    cases.push_back(
        {"powers of two", "1\n2\n3\n20\n5\n2\n6\n100000\n", {1'048'576}, "Total Trials: 2\n"});
  }
  // The smallest standard size takes seconds here, but minutes under emulation or a sanitizer.
  if (is_64_bit && !program_is_emulated() && !built_with_sanitizer) {
    cases.push_back({"standard", "3\n1\n5\n1\n", {25'000'000}, "Total Trials: 1\n"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.series);
    const TestDirectory directory;
    const ProgramRun run = run_program(std::string("2\n") + c.choices + "0\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(count_of(run.screen, " digit benchmark done\n"), c.sizes.size());
    EXPECT_THAT(run.screen, HasSubstr(c.trials));
    expect_benchmarks_file(c.sizes);
  }
}

// A failed check after the first size stops the batch, as stopping it by hand would.
TEST(BatchBenchmark, AStoppedBatchKeepsItsFinishedSizes) {
  if (program_is_emulated()) GTEST_SKIP() << "too slow under emulation";
  const TestDirectory directory;
  const ProgramRun run = run_faulty_program("2\n1\n2\n3\n21\n5\n1\n0\n", "digit@2");
  EXPECT_THAT(run.screen, HasSubstr("\n\nBenchmark Failed. The digits are not correct."));
  EXPECT_EQ(run.status, 1);
  expect_benchmarks_file({1'048'576});
}

TEST(BatchBenchmark, SizesWithoutReferenceDigitsAreSaidToBeUnchecked) {
  if (program_is_emulated()) GTEST_SKIP() << "too slow under emulation";
  const TestDirectory directory;
  const ProgramRun run = run_faulty_program("2\n1\n2\n3\n20\n5\n1\n0\n", "unreferenced");
  EXPECT_THAT(run.screen, HasSubstr("There are no reference digits for 1,048,576 digits: its "
                                    "digits are not checked.\n"));
  EXPECT_EQ(run.status, 0);
  expect_benchmarks_file({1'048'576});
}

TEST(BatchBenchmark, ThePickersKeepTheStartAtMostTheEnd) {
  const TestDirectory directory;
  // Powers of two; start 2^23, then end 2^21; then the standard sizes again.
  const ProgramRun run = run_program("2\n1\n2\n2\n23\n3\n21\n1\n1\n");
  std::vector<std::string> screens;
  for (usize at = 0; (at = run.screen.find("Starting Size:", at)) != run.screen.npos; ++at) {
    screens.push_back(run.screen.substr(at, run.screen.find("Threading", at) - at));
  }
  ASSERT_EQ(screens.size(), 5u);
  const auto range = [](const char* start, const char* end) {
    return std::string("Starting Size:    ") + start +
           "  decimal digits\n  3     Ending Size:      " + end + "  decimal digits\n\n  4     ";
  };
  EXPECT_EQ(screens[0], range("        25,000,000", "        50,000,000"));
  EXPECT_EQ(screens[1], range("         1,048,576", "        33,554,432"));
  EXPECT_EQ(screens[2], range("         8,388,608", "        33,554,432"));
  EXPECT_EQ(screens[3], range("         2,097,152", "         2,097,152"));
  EXPECT_EQ(screens[4], range("        25,000,000", "        50,000,000"));
}

}  // namespace
}  // namespace vandrelith
