// Every driver at the default size through the menus, in RAM and swapping over two disks.
// `make test-long ONLY=Pi` runs Pi's; ONLY=/log2 the three algorithms of Log(2), and so on.

#include <cstdio>
#include <filesystem>

#include "program.h"
#include "support/reference_digits.h"

namespace vandrelith {
namespace {

using testing::HasSubstr, testing::Not;

// The inputs below never enter a count of digits, so this has to equal the count that the settings
// start with.
constexpr u64 default_digits = 50'000'000;
// Entry 8 takes mode 2, then entry 9 takes two disks and their paths. The order matters: the
// settings have no entry 9 until swapping is chosen.
constexpr const char* swapping_over_two_disks = "8\n2\n9\n2\nswap1\nswap2\n";

TEST(ProgramLong, PiAtFiftyMillionDigitsInBothModes) {
  struct Case {
    const char* algorithm;
    const char* choices;
  };
  // The settings start with Chudnovsky, so it needs no choices; 2 and 2 open the algorithm entry
  // and take Ramanujan.
  for (const Case& formula : {Case{"Chudnovsky", ""}, Case{"Ramanujan", "2\n2\n"}}) {
    for (const char* const mode : {"", swapping_over_two_disks}) {
      SCOPED_TRACE(std::string(formula.algorithm) + (*mode ? " swapping" : " in RAM"));
      const TestDirectory directory;
      // Both directories must exist before the run, because a swap path that cannot be written is
      // left out. The file count below does not include directories.
      std::filesystem::create_directory("swap1");
      std::filesystem::create_directory("swap2");
      const ProgramRun run = run_program(std::string("4\n") + formula.choices + mode + "0\n");
      EXPECT_EQ(run.status, 0);
      EXPECT_THAT(run.screen, HasSubstr(*mode ? "Mode: Basic Disk Swapping" : "Mode: Ram Only"));
      EXPECT_THAT(run.screen, Not(HasSubstr("Memory leak detected")));
      const std::string stem = std::string(" - ") + formula.algorithm + ".txt";
      expect_reference_digits(reference_digits("pi", default_digits), read_file("Pi - Dec" + stem),
                              read_file("Pi - Hex" + stem));
      EXPECT_EQ(directory.file_count(), 2u) << "swap files were left behind";
    }
  }
}

// The line "Total Computation Time:  ..." of the run's screen.
std::string computation_time(std::string_view screen) {
  constexpr std::string_view label = "Total Computation Time:  ";
  // The last label on the screen counts. If no newline follows it, find gives npos and substr
  // takes the rest.
  const usize at = screen.rfind(label);
  if (at == screen.npos) return "none";
  const std::string_view line = screen.substr(at + label.size());
  return std::string(line.substr(0, line.find('\n')));
}

struct FiftyMillionDigitsLong : testing::TestWithParam<DispatchRow> {};

TEST_P(FiftyMillionDigitsLong, InBothModes) {
  const DispatchRow& row = GetParam();
  for (const char* const mode : {"", swapping_over_two_disks}) {
    SCOPED_TRACE(*mode ? "swapping" : "in RAM");
    const TestDirectory directory;
    std::filesystem::create_directory("swap1");
    std::filesystem::create_directory("swap2");
    const ProgramRun run = run_program("4\n" + std::string(row.choices) + mode + "0\n");
    // A failure shows the end of the screen. The min keeps the unsigned subtraction from wrapping:
    // 500 characters start at 0, 5000 at 3000.
    EXPECT_EQ(run.status, 0) << run.screen.substr(run.screen.size() -
                                                  std::min<usize>(2000, run.screen.size()));
    EXPECT_THAT(run.screen, HasSubstr(*mode ? "Mode: Basic Disk Swapping" : "Mode: Ram Only"));
    EXPECT_THAT(run.screen, Not(HasSubstr("Memory leak detected")));
    expect_files(row, default_digits);
    // One decimal and one hexadecimal file per algorithm, so a row with Computation and
    // Verification leaves four.
    EXPECT_EQ(directory.file_count(), 2 * row.algorithms.size()) << "swap files were left behind";
    std::printf("%s, %s: %s\n", std::string(row.name).c_str(), *mode ? "swapping" : "in RAM",
                computation_time(run.screen).c_str());
  }
}

std::vector<DispatchRow> rows_but_pi() {
  std::vector<DispatchRow> rows = dispatch_rows();
  std::erase_if(rows, [](const DispatchRow& row) { return row.reference == "pi"; });
  return rows;
}

// With the empty prefix a test is called FiftyMillionDigitsLong.InBothModes/log2_machin1, so row
// names must be unique and fit for a test name.
INSTANTIATE_TEST_SUITE_P(, FiftyMillionDigitsLong, testing::ValuesIn(rows_but_pi()),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vandrelith
