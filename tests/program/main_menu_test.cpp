// The main menu, and what every prompt does with input that is not an answer.

#include "platform/build.h"
#include "program.h"

namespace vandrelith {
namespace {

using testing::EndsWith, testing::HasSubstr, testing::Not, testing::StartsWith;

// The pause needs no key here: the runs below have no input left when they reach it and still end
// with status 0.
constexpr std::string_view end_of_run = "\n\n\nPress any key to continue . . . \n";

// The whole screen of a run, character for character.
TEST(MainMenu, ShowsTheBannerAndTheNineChoices) {
  const TestDirectory directory;
  const ProgramRun run = run_program("8\n");
  // The version line takes build_tag from the build, so the same text serves each build. The rest
  // is literal, and a change to the menu has to be repeated here.
  const std::string menu =
      std::string("vandrelith v0.4.2 Build 7438            ( see README.md )\n") +
      "Computes mathematical constants to very many digits\n\n"
      "Distribute Freely - Please Report any Bugs\n\n"
      "Version: " +
      build_tag +
      "\n\n\n"
      "  0         Benchmark Pi\n"
      "  1         Validate a Pi Benchmark\n"
      "  2         Batch Benchmark Pi  (run multiple benchmarks)\n"
      "  3         Stress Test (beta)\n"
      "\n"
      "  4         Custom Compute a Constant\n"
      "                -   Compute other constants (e, Golden Ratio, etc...)\n"
      "                -   Choose your own settings\n"
      "\n"
      "  5         Digit Viewer        (view digits from .txt and .vrx files)\n"
      "  6         Compare Digits      (compare digits from different runs)\n"
      "\n"
      "  7         About\n"
      "  8         A Word of Warning...\n"
      "\nEnter your choice:\noption = \n\n";
  const std::string warning =
      "\n\n"
      "A Word of Warning...\n"
      "\n"
      "Performing large multi-threaded computations using this program may\n"
      "subject your computer to extremely high levels of stress for extended\n"
      "periods of time. To protect your computer, MAKE SURE that your hardware\n"
      "is stable and fit before performing large computations. I will take\n"
      "absolutely no responsibility for any damage that may be caused by this\n"
      "program.\n";
  // Equality, not a search: a stray line before, between or after the two texts fails the test.
  EXPECT_EQ(run.screen, menu + warning + std::string(end_of_run));
}

TEST(MainMenu, TheTextScreensEndTheRunWithStatusZero) {
  const TestDirectory directory;
  const ProgramRun about = run_program("7\n");
  EXPECT_THAT(about.screen, HasSubstr(std::string("\nVersion: ") + version_text + "\n"));
  EXPECT_THAT(about.screen, HasSubstr("Disclaimer:\n"));
  // The blank and the comma around e keep it from matching the letter inside some other word.
  for (const char* const constant : {"Sqrt(n)", "Golden Ratio", " e,", "Pi", "Log(2)", "Log(10)",
                                     "Zeta(3)", "Catalan", "Euler-Mascheroni"}) {
    EXPECT_THAT(about.screen, HasSubstr(constant)) << "About leaves out " << constant;
  }
  EXPECT_THAT(about.screen, EndsWith(end_of_run));
  EXPECT_EQ(about.status, 0);

  const ProgramRun warning = run_program("8\n");
  EXPECT_THAT(warning.screen,
              HasSubstr("\n\nA Word of Warning...\n\nPerforming large multi-threaded"
                        " computations using this program may\n"));
  EXPECT_THAT(warning.screen, EndsWith("absolutely no responsibility for any damage that may be "
                                       "caused by this\nprogram.\n" +
                                       std::string(end_of_run)));
  EXPECT_EQ(warning.status, 0);
  // The directory is shared by both runs, so this shows that neither text screen leaves a file
  // behind.
  EXPECT_EQ(directory.file_count(), 0u);
}

// Out of range, not a number, signed, too long for 64 bits, trailing rubbish: all asked again.
TEST(MainMenu, RepeatsThePromptUntilTheAnswerIsAChoice) {
  const TestDirectory directory;
  // The two long numbers are 2^64 + 7 and 2^32 + 7. Cut to 64 or 32 bits they would become 7, a
  // valid choice, so a parser that wraps is caught. The last line shows that blanks, a tab and a
  // carriage return around the number are accepted.
  const ProgramRun run =
      run_program("9\n12\n\nseven\n-1\n+7\n 7 x\n18446744073709551623\n4294967303\n \t7 \r\n");
  // Ten lines are read: nine are refused and the tenth is taken. Had an earlier one passed, there
  // would be fewer prompts.
  EXPECT_EQ(count_of(run.screen, "option = "), 10u);
  EXPECT_THAT(run.screen, HasSubstr("Disclaimer:"));
  EXPECT_EQ(run.status, 0);
}

TEST(MainMenu, TheEndOfInputStopsWithOneLine) {
  const TestDirectory directory;
  // No input at all, a refused answer and then the end, and a last line without its newline.
  // EndsWith looks at the last prompt alone, so the number of prompts before it is left open.
  for (const std::string_view input : {"", "9\n", "9"}) {
    const ProgramRun run = run_program(input);
    EXPECT_THAT(run.screen, EndsWith("option = \nUnexpected end of input.\n")) << input;
    // Status 1 tells input that ran out from a finished run, which gives 0.
    EXPECT_EQ(run.status, 1);
  }
}

TEST(MainMenu, ChoiceFourRunsOneComputationAndEnds) {
  const TestDirectory directory;
  // Entry 2 takes algorithm 2, entry 3 sets 100 digits and the first 0 starts the computation. The
  // second 0 is there to answer any menu that came back afterwards; the single "Threads = " shows
  // that it starts nothing more.
  const ProgramRun run = run_program("4\n2\n2\n3\n100\n0\n0\n");
  EXPECT_EQ(count_of(run.screen, "Threads = "), 1u);
  EXPECT_THAT(run.screen, Not(HasSubstr("Memory leak detected")));
  EXPECT_THAT(run.screen, EndsWith(end_of_run));
  EXPECT_EQ(run.status, 0);
  // Twelve characters are the 3, the point and ten decimals.
  EXPECT_EQ(read_file("Pi - Dec - Ramanujan.txt").substr(0, 12), "3.1415926535");
  EXPECT_EQ(directory.file_count(), 2u);
}

TEST(DigitFiles, TheViewerAndCompareDigitsAreReached) {
  const TestDirectory directory;
  // The decimals agree up to 141592653589 and then differ, 7 against 9, hence 12 matching digits.
  // The final 9 agrees again but is not counted, since counting stops at the first difference.
  // Each file has 14 decimals, the total that the viewer reports.
  write_file("a.txt", "3.14159265358979");
  write_file("b.txt", "3.14159265358999");
  const ProgramRun compare = run_program("6\na.txt\nb.txt\n");
  EXPECT_THAT(compare.screen, HasSubstr("Compare Digits\n"));
  EXPECT_THAT(compare.screen, HasSubstr("12  digits match\n"));
  EXPECT_EQ(compare.status, 0);

  const ProgramRun viewer = run_program("5\na.txt\n");
  EXPECT_THAT(viewer.screen, HasSubstr("Digit Viewer"));
  EXPECT_THAT(viewer.screen, HasSubstr("Total Digits after decimal place: 14\n"));
}

}  // namespace
}  // namespace vandrelith
