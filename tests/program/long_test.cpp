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

}  // namespace
}  // namespace vandrelith
