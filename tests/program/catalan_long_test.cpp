// Catalan's constant at the default size through the menus, by both formulas, swapping over two
// disks.

#include <filesystem>

#include "program.h"
#include "support/reference_digits.h"

namespace vandrelith {
namespace {

using testing::HasSubstr, testing::Not;

TEST(ProgramLong, CatalanAtFiftyMillionDigitsSwapping) {
  struct Case {
    const char* algorithm;
    const char* choices;
  };
  // No extra choices leave the default formula, Lupas; "2\n2\n" switches to Ramanujan. The name
  // also selects the digit files to read below.
  for (const Case& formula : {Case{"Lupas", ""}, Case{"Ramanujan", "2\n2\n"}}) {
    SCOPED_TRACE(formula.algorithm);
    const TestDirectory directory;
    std::filesystem::create_directory("swap1");
    std::filesystem::create_directory("swap2");
    // No digit count is entered, so the default of 50,000,000 stays. The 8 selects the swap mode,
    // the 9 names two swap folders, and the final 0 starts the run.
    const ProgramRun run =
        run_program(std::string("4\n1\n9\n") + formula.choices + "8\n2\n9\n2\nswap1\nswap2\n0\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.screen, HasSubstr("Mode: Basic Disk Swapping"));
    EXPECT_THAT(run.screen, Not(HasSubstr("Memory leak detected")));
    const std::string stem = std::string(" - ") + formula.algorithm + ".txt";
    expect_reference_digits(reference_digits("catalan", 50'000'000),
                            read_file("Catalan - Dec" + stem), read_file("Catalan - Hex" + stem));
    // The two files are the decimal and the hexadecimal digits.
    EXPECT_EQ(directory.file_count(), 2u) << "swap files were left behind";
  }
}

}  // namespace
}  // namespace vandrelith
