// Pi at the default size through the menus, by both formulas, in RAM and swapping over two disks.

#include <filesystem>

#include "program.h"
#include "support/reference_digits.h"

namespace vandrelith {
namespace {

using testing::HasSubstr, testing::Not;

TEST(ProgramLong, PiAtFiftyMillionDigitsInBothModes) {
  struct Case {
    const char* algorithm;
    const char* choices;
  };
  for (const Case& formula : {Case{"Chudnovsky", ""}, Case{"Ramanujan", "2\n2\n"}}) {
    for (const char* const mode : {"", "8\n2\n9\n2\nswap1\nswap2\n"}) {
      SCOPED_TRACE(std::string(formula.algorithm) + (*mode ? " swapping" : " in RAM"));
      const TestDirectory directory;
      std::filesystem::create_directory("swap1");
      std::filesystem::create_directory("swap2");
      const ProgramRun run = run_program(std::string("4\n") + formula.choices + mode + "0\n");
      EXPECT_EQ(run.status, 0);
      EXPECT_THAT(run.screen, HasSubstr(*mode ? "Mode: Basic Disk Swapping" : "Mode: Ram Only"));
      EXPECT_THAT(run.screen, Not(HasSubstr("Memory leak detected")));
      const std::string stem = std::string(" - ") + formula.algorithm + ".txt";
      expect_reference_digits(reference_digits("pi", 50'000'000), read_file("Pi - Dec" + stem),
                              read_file("Pi - Hex" + stem));
      EXPECT_EQ(directory.file_count(), 2u) << "swap files were left behind";
    }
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
