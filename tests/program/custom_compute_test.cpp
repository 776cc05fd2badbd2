// Custom Compute a Constant: every driver that the menus reach, and the digit files it writes.

#include <filesystem>

#include "platform/build.h"
#include "program.h"
#include "support/reference_digits.h"

namespace vandrelith {
namespace {

using testing::HasSubstr, testing::Not;

TEST(CustomCompute, EveryAlgorithmWritesTheRightDigits) {
  for (const DispatchRow& row : dispatch_rows()) {
    SCOPED_TRACE(row.choices);
    const TestDirectory directory;
    const ProgramRun run = run_program("4\n" + std::string(row.choices) + "3\n1000\n0\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.screen, Not(HasSubstr("Memory leak detected")));
    expect_files(row, 1000);
    EXPECT_EQ(directory.file_count(), 2 * row.algorithms.size());
  }
}

// The run set-up reserves what the settings screen showed: the estimate and 1 MiB, which at this
// size is most of it.
TEST(CustomCompute, TheRunSetUpReservesWhatTheScreenShowed) {
  for (const auto& [k, threads] : {std::pair{"0", "1"}, {"8", "256"}}) {
    SCOPED_TRACE(threads);
    const TestDirectory directory;
    const ProgramRun run = run_program(std::string("4\n5\n") + k + "\n3\n1000\n0\n");
    ASSERT_EQ(run.status, 0);
    constexpr std::string_view label = "Memory Needed:       ";
    const usize at = run.screen.rfind(label) + label.size();
    const std::string shown = run.screen.substr(at, run.screen.find('\n', at) - at);
    EXPECT_THAT(shown, testing::EndsWith(" MB"));
    EXPECT_THAT(run.screen, HasSubstr(std::string("option = \nThreads = ") + threads +
                                      "\nAllocating and Reserving Memory...  \t" + shown +
                                      "\nConstructing FFT lookup tables...\n\n\nCompute: Pi\n"));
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

// The text files of one formula are proven; the compressed ones of the other must hold the same:
// one file, or a folder of files of 1,000,000 digits, two in each base. `%s` stands for the base.
TEST(CustomCompute, CompressedFilesHoldTheDigitsOfTheTextFiles) {
  if (program_is_emulated()) GTEST_SKIP() << "too slow under emulation";
  struct Case {
    DispatchRow text;
    std::string compressed_choices;  // after the digits
    std::string compressed;
    std::string last_block;
    usize files;
  };
  const Case cases[] = {
      {{"", "pi", "Pi", {"Chudnovsky"}},
       "2\n2\n3\n2000000\n7\n1\n",
       "Pi - %s - Ramanujan.vrx",
       "",
       4},
      {{"2\n2\n", "pi", "Pi", {"Ramanujan"}},
       "3\n2000000\n7\n2\n1000000\n",
       "Pi - %s - Chudnovsky/Pi - %s - 0.vrx",
       "Pi - %s - Chudnovsky/Pi - %s - 1.vrx",
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.compressed);
    const TestDirectory directory;
    ASSERT_EQ(run_program("4\n" + std::string(c.text.choices) + "3\n2000000\n0\n").status, 0);
    expect_files(c.text, 2'000'000);
    ASSERT_EQ(run_program("4\n" + c.compressed_choices + "0\n").status, 0);

    for (const auto& [radix, digits] : {std::pair{"Dec", "2,000,000"}, {"Hex", "1,660,965"}}) {
      const auto in = [&](std::string name) {
        for (usize at; (at = name.find("%s")) != name.npos;) name.replace(at, 2, radix);
        return name;
      };
      if (!c.last_block.empty()) {
        EXPECT_TRUE(std::filesystem::exists(in(c.last_block))) << radix;
      }
      const std::string text = in("Pi - %s - ") + std::string(c.text.algorithms[0]) + ".txt";
      const ProgramRun compare = run_program("6\n" + text + "\n" + in(c.compressed) + "\n");
      EXPECT_THAT(compare.screen, HasSubstr(std::string(digits) + "  digits match\n")) << radix;
    }
    EXPECT_EQ(directory.file_count(), c.files);
  }
}

}  // namespace
}  // namespace vandrelith
