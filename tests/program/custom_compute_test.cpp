// Custom Compute a Constant: every driver that the menus reach, and the digit files it writes.

#include <filesystem>

#include "platform/build.h"
#include "program.h"
#include "support/reference_digits.h"

namespace vandrelith {
namespace {

using testing::HasSubstr, testing::Not;

struct DispatchRow {
  std::string_view choices;  // after "4\n": the constant and the algorithm
  std::string_view reference;
  std::string_view
      constant;  // the files are "constant - Dec - algorithm.txt" and "... - Hex - ..."
  std::vector<std::string_view> algorithms;
};

void expect_files(const DispatchRow& row, u64 digits) {
  for (const std::string_view algorithm : row.algorithms) {
    const std::string stem = std::string(row.constant) + " - %s - " + std::string(algorithm);
    const auto file = [&](std::string_view radix) {
      std::string name = stem;
      return read_file(name.replace(name.find("%s"), 2, radix) + ".txt");
    };
    SCOPED_TRACE(stem);
    expect_reference_digits(reference_digits(row.reference, digits), file("Dec"), file("Hex"));
  }
}

TEST(CustomCompute, EveryAlgorithmWritesTheRightDigits) {
  const DispatchRow rows[] = {
      {"1\n0\n2\n", "sqrt2", "Sqrt(2)", {"Newton"}},
      {"1\n1\n", "golden", "Golden Ratio", {"Newton"}},
      {"1\n2\n", "e", "e", {"exp(1)"}},
      {"1\n2\n2\n2\n", "e", "e", {"exp(-1)"}},
      {"1\n2\n2\n3\n", "e", "e", {"Computation", "Verification"}},
      {"1\n3\n", "pi", "Pi", {"Chudnovsky"}},
      {"2\n2\n", "pi", "Pi", {"Ramanujan"}},
      {"1\n4\n", "log2", "Log(2)", {"Machin1"}},
      {"1\n4\n2\n2\n", "log2", "Log(2)", {"Machin2"}},
      {"1\n4\n2\n3\n", "log2", "Log(2)", {"Computation", "Verification"}},
      {"1\n5\n", "log10", "Log(10)", {"Machin1"}},
      {"1\n5\n2\n2\n", "log10", "Log(10)", {"Machin2"}},
      {"1\n5\n2\n3\n", "log10", "Log(10)", {"Computation", "Verification"}},
      {"1\n8\n", "zeta3", "Zeta(3)", {"Amdeberhan-Zeiberger Formula 2"}},
      {"1\n8\n2\n2\n", "zeta3", "Zeta(3)", {"Amdeberhan-Zeiberger Formula 1"}},
      {"1\n9\n", "catalan", "Catalan", {"Lupas"}},
      {"1\n9\n2\n2\n", "catalan", "Catalan", {"Ramanujan"}},
      {"1\n10\n", "euler", "Euler's Constant", {"Brent-McMillan (Refined)"}},
      {"1\n10\n2\n2\n", "euler", "Euler's Constant", {"Brent-McMillan"}},
      {"1\n10\n2\n3\n", "euler", "Euler's Constant", {"Computation", "Verification"}},
  };
  for (const DispatchRow& row : rows) {
    SCOPED_TRACE(row.choices);
    const TestDirectory directory;
    const ProgramRun run = run_program("4\n" + std::string(row.choices) + "3\n1000\n0\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.screen, Not(HasSubstr("Memory leak detected")));
    expect_files(row, 1000);
    EXPECT_EQ(directory.file_count(), 2 * row.algorithms.size());
  }
}

// Pi by both formulas, single-threaded and threaded, with the run's heap just the estimate.
TEST(CustomCompute, PiByBothFormulas) {
  const u64 digits = by_build(100'000, 10'000);
  for (const char* const threads : {"0", "3"}) {
    for (const DispatchRow& row : {DispatchRow{"", "pi", "Pi", {"Chudnovsky"}},
                                   DispatchRow{"2\n2\n", "pi", "Pi", {"Ramanujan"}}}) {
      SCOPED_TRACE(row.algorithms[0]);
      const TestDirectory directory;
      const ProgramRun run = run_program("4\n" + std::string(row.choices) + "5\n" + threads +
                                         "\n3\n" + std::to_string(digits) + "\n0\n");
      EXPECT_EQ(run.status, 0);
      EXPECT_THAT(run.screen, HasSubstr("Threads = " + std::to_string(1 << std::stoi(threads))));
      EXPECT_THAT(run.screen, Not(HasSubstr("Memory leak detected")));
      expect_files(row, digits);
    }
  }
}

// The text files of one formula are proven; the compressed ones of the other must hold the same.
TEST(CustomCompute, CompressedFilesHoldTheDigitsOfTheTextFiles) {
  if (program_is_emulated()) GTEST_SKIP() << "too slow under emulation";
  const TestDirectory directory;
  const DispatchRow text = {"", "pi", "Pi", {"Chudnovsky"}};
  ASSERT_EQ(run_program("4\n3\n2000000\n0\n").status, 0);
  expect_files(text, 2'000'000);
  const ProgramRun compressed = run_program("4\n2\n2\n3\n2000000\n7\n1\n0\n");
  ASSERT_EQ(compressed.status, 0);

  for (const auto& [radix, digits] : {std::pair{"Dec", "2,000,000"}, {"Hex", "1,660,965"}}) {
    const std::string stem = std::string("Pi - ") + radix + " - ";
    const ProgramRun compare =
        run_program("6\n" + stem + "Chudnovsky.txt\n" + stem + "Ramanujan.vrx\n");
    EXPECT_THAT(compare.screen, HasSubstr(std::string(digits) + "  digits match\n")) << radix;
  }
  EXPECT_EQ(directory.file_count(), 4u);
}

}  // namespace
}  // namespace vandrelith
