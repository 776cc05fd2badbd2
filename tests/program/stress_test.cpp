// The stress test, driven through the built program. It never ends by itself, so the runs that
// start it are killed once they have shown what they are checked for. Its sizes start at 1,048,576
// digits, far beyond what the emulated 32-bit program computes in a test's time.

#include <regex>
#include <sstream>

#include "platform/build.h"
#include "program.h"

namespace vandrelith {
namespace {

using testing::EndsWith, testing::HasSubstr, testing::Not;

constexpr std::string_view at_64_mib = "3\n0\n64M\n";

// The sanitizers watch the shorter runs; a whole cycle there would take most of their time. Under
// AddressSanitizer the workers go through a whole cycle on smaller heaps
// (frontend/stress_worker_test.cpp).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

// Whether each worker has passed test `t`.
StopWhen both_passed(u32 t) {
  return [t](std::string_view screen) {
    const std::string test = ": Test " + std::to_string(t) + " passed.";
    return count_of(screen, "Thread 0" + test) + count_of(screen, "Thread 1" + test) == 2;
  };
}

// The lines that the worker printed, which must each be whole.
std::vector<std::string> lines_of(std::string_view screen, std::string_view worker) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(screen)};
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(worker)) lines.push_back(line.substr(worker.size()));
  }
  return lines;
}

TEST(StressTest, TheMenuOffersTheLimitsOfTheBuildAndRefusesCustomOnesOutOfRange) {
  const TestDirectory directory;
  const std::string beyond = by_build("19\n", "4\n");
  const std::string too_large = by_build("8E\n", "2G\n");
  const ProgramRun run = run_program("3\n" + beyond + "0\n63M\n" + too_large + "63m\n");
  expect_in_order(
      run.screen,
      {"Stress Test\n\nThis option will perform a continuous stress test on your system.\n\n\n",
       "Option:     Memory Limit:           Option:     Memory Limit:\n\n",
       by_build("  1             512 MB                 10            16.0 GB\n"
                "  2            1.00 GB                 11            22.0 GB\n",
                "  1             512 MB                  3            1.50 GB\n"
                "  2            1.00 GB\n"),
       by_build("  9            14.0 GB                 18             136 GB\n", ""),
       "                          0    Custom\n\noption = option = \n",
       "Enter a limit: (e.g. 512MB, 1GB, etc...)\nbytes = You must select at least 64MB.\n\n",
       "bytes = Limit exceeded.\n\nbytes = You must select at least 64MB.\n\nbytes = "});
  EXPECT_THAT(run.screen, Not(HasSubstr("Beginning")));
  EXPECT_EQ(run.status, 1);
}

TEST(StressTest, BothWorkersPassAFullCycleAtTheSmallestLimit) {
  if (program_is_emulated()) GTEST_SKIP() << "a cycle takes hours under emulation";
  if (sanitized) GTEST_SKIP() << "a cycle takes many minutes under a sanitizer";
  const TestDirectory directory;
  const ProgramRun run = run_program_until(at_64_mib, both_passed(7));
  expect_in_order(run.screen, {"bytes = \n\n\nBeginning continuous stress test...\n\n"
                               "Memory Limit: 64.0 MB\n\nThread "});
  EXPECT_THAT(run.screen, Not(HasSubstr("ERROR")));
  EXPECT_EQ(directory.file_count(), 0u);

  const std::vector<std::string> steps = {"Pi using Chudnovsky",
                                          "Pi using Ramanujan",
                                          "e using exp(1)",
                                          "e using 1/exp(-1)",
                                          "Log(2) using Machin 1",
                                          "Log(2) using Machin 2",
                                          "Zeta(3) using A.Z. Formula 2",
                                          "Zeta(3) using A.Z. Formula 1",
                                          "Log(10) using Machin 1",
                                          "Log(10) using Machin 2",
                                          "Catalan using Lupas",
                                          "Catalan using Ramanujan",
                                          "Euler's Constant using B.M. 2",
                                          "Euler's Constant using B.M. 1"};
  const std::regex computing(R"(Computing ([0-9,]+) digits of (.*)\.\.\.)");
  const std::regex passed(
      R"(Test ([0-9]+) passed\. Elapsed Time: ([0-9.]+) seconds  \( [0-9.]+ hours \))");
  for (const u32 n : {0u, 1u}) {
    SCOPED_TRACE(n);
    const std::vector<std::string> lines =
        lines_of(run.screen, "Thread " + std::to_string(n) + ": ");
    // Seven steps of Computing, Done, Computing, Done, then the report.
    ASSERT_GE(lines.size(), 7u * 5);
    double previous = 0;
    for (u32 t = 1; t <= 7; ++t) {
      const u32 step = (t - 1 + n) % 7;
      std::smatch a, b, report;
      ASSERT_TRUE(std::regex_match(lines[5 * t - 5], a, computing)) << lines[5 * t - 5];
      ASSERT_TRUE(std::regex_match(lines[5 * t - 3], b, computing)) << lines[5 * t - 3];
      EXPECT_EQ(lines[5 * t - 4], "Done.");
      EXPECT_EQ(lines[5 * t - 2], "Done.");
      ASSERT_TRUE(std::regex_match(lines[5 * t - 1], report, passed)) << lines[5 * t - 1];
      EXPECT_EQ(a[2], steps[2 * step]);
      EXPECT_EQ(b[2], steps[2 * step + 1]);
      EXPECT_EQ(a[1], b[1]);
      std::string digits = a[1];
      std::erase(digits, ',');
      EXPECT_GE(std::stoull(digits), u64{1} << 20);
      EXPECT_EQ(report[1], std::to_string(t));
      const double elapsed = std::stod(report[2]);
      EXPECT_GE(elapsed, n == 1 ? 1.0 : previous);  // the second worker starts a second late
      previous = elapsed;
    }
  }
}

// Both workers compute at once, each with its own threads: ThreadSanitizer watches the pair.
TEST(StressTest, TwoWorkerThreadsComputeAtOnceWithoutARace) {
  if (program_is_emulated()) GTEST_SKIP() << "a step takes many minutes under emulation";
  const TestDirectory directory;
  const ProgramRun run = run_program_until(at_64_mib, both_passed(1));
  EXPECT_THAT(run.screen, Not(HasSubstr("ThreadSanitizer")));
  EXPECT_THAT(run.screen, Not(HasSubstr("ERROR")));
  EXPECT_THAT(run.screen, HasSubstr("Thread 0: Test 1 passed."));
}

// One wrong word in one result, or one product that fails its check: each stops the program at
// once, with status 1. Since correction is off, a single failed check is fatal.
TEST(StressTest, AWrongResultOrAFailedCheckStopsTheProgramWithStatusOne) {
  if (program_is_emulated()) GTEST_SKIP() << "a step takes many minutes under emulation";
  const TestDirectory directory;
  using Case = std::pair<std::string_view, std::string>;
  for (const auto& [fault, report] :
       {Case{"exp",
             "\nThread (0: Test 2|1: Test 1) ERROR IN COMPUTATION!!!\n"
             "Digits from two formulas do not match\\. Please check you hardware\\.\n\n"
             "Elapsed Time: [0-9.]+ seconds  \\( [0-9.]+ hours \\)\n\n\n"},
        Case{"ecc", "\n\n\n\nHARDWARE ERROR DETECTED:\n\nAn error has been detected\\.\n"}}) {
    SCOPED_TRACE(fault);
    const ProgramRun run = run_faulty_program_until(at_64_mib, fault, both_passed(2));
    const std::regex stop(report + "[\\s\\S]*Press any key to continue \\. \\. \\. \n$");
    EXPECT_TRUE(std::regex_search(run.screen, stop)) << run.screen;
    EXPECT_THAT(run.screen, Not(HasSubstr("Second Attempt")));
    EXPECT_EQ(run.status, 1);
  }
}

}  // namespace
}  // namespace vandrelith
