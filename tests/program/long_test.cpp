// Runs at the default size through the menus: Pi by both formulas, in RAM and swapping over two
// disks, and Zeta(3) by both formulas swapping.

#include <cstdio>
#include <filesystem>

#include "program.h"
#include "support/reference_digits.h"

namespace vandrelith {
namespace {

using testing::HasSubstr, testing::Not;

struct Formula {
  const char* reference;
  const char* constant;  // the files are "constant - Dec - algorithm.txt" and "... - Hex - ..."
  const char* algorithm;
  const char* choices;  // after "4\n"
};

constexpr const char* swapping = "8\n2\n9\n2\nswap1\nswap2\n";

void expect_fifty_million_digits(const Formula& formula, const char* mode) {
  SCOPED_TRACE(std::string(formula.algorithm) + (*mode ? " swapping" : " in RAM"));
  const TestDirectory directory;
  std::filesystem::create_directory("swap1");
  std::filesystem::create_directory("swap2");
  const ProgramRun run = run_program(std::string("4\n") + formula.choices + mode + "0\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.screen, HasSubstr(*mode ? "Mode: Basic Disk Swapping" : "Mode: Ram Only"));
  EXPECT_THAT(run.screen, Not(HasSubstr("Memory leak detected")));
  const usize time = run.screen.find("Total Computation Time:");
  if (time != std::string::npos) {
    std::printf("%s%s: %s", formula.algorithm, *mode ? ", swapping" : ", in RAM",
                run.screen.substr(time, run.screen.find('\n', time) + 1 - time).c_str());
  }
  const auto file = [&](const char* radix) {
    return read_file(std::string(formula.constant) + " - " + radix + " - " + formula.algorithm +
                     ".txt");
  };
  expect_reference_digits(reference_digits(formula.reference, 50'000'000), file("Dec"),
                          file("Hex"));
  EXPECT_EQ(directory.file_count(), 2u) << "swap files were left behind";
}

TEST(ProgramLong, PiAtFiftyMillionDigitsInBothModes) {
  for (const Formula& formula :
       {Formula{"pi", "Pi", "Chudnovsky", ""}, Formula{"pi", "Pi", "Ramanujan", "2\n2\n"}}) {
    for (const char* const mode : {"", swapping}) expect_fifty_million_digits(formula, mode);
  }
}

TEST(ProgramLong, Zeta3AtFiftyMillionDigitsSwapping) {
  for (const Formula& formula :
       {Formula{"zeta3", "Zeta(3)", "Amdeberhan-Zeiberger Formula 2", "1\n8\n"},
        Formula{"zeta3", "Zeta(3)", "Amdeberhan-Zeiberger Formula 1", "1\n8\n2\n2\n"}}) {
    expect_fifty_million_digits(formula, swapping);
  }
}

// Each swapping driver of the Euler-Mascheroni constant at the default size, over two disks.
TEST(ProgramLong, EulerAtFiftyMillionDigitsSwapping) {
  struct Case {
    const char* choices;
    std::vector<const char*> algorithms;
  };
  for (const Case& algorithm :
       {Case{"", {"Brent-McMillan (Refined)"}}, Case{"2\n2\n", {"Brent-McMillan"}},
        Case{"2\n3\n", {"Computation", "Verification"}}}) {
    SCOPED_TRACE(algorithm.algorithms[0]);
    const TestDirectory directory;
    std::filesystem::create_directory("swap1");
    std::filesystem::create_directory("swap2");
    const ProgramRun run = run_program(std::string("4\n1\n10\n") + algorithm.choices +
                                       "8\n2\n9\n2\nswap1\nswap2\n0\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.screen, HasSubstr("Mode: Basic Disk Swapping"));
    EXPECT_THAT(run.screen, Not(HasSubstr("Memory leak detected")));
    for (const char* const name : algorithm.algorithms) {
      const std::string stem = std::string(" - ") + name + ".txt";
      expect_reference_digits(reference_digits("euler", 50'000'000),
                              read_file("Euler's Constant - Dec" + stem),
                              read_file("Euler's Constant - Hex" + stem));
    }
    EXPECT_EQ(directory.file_count(), 2 * algorithm.algorithms.size())
        << "swap files were left behind";
  }
}

}  // namespace
}  // namespace vandrelith
