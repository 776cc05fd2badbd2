// The refusals of the settings menus, and the records they leave behind. Each input ends before
// the computation starts, so the program stops at the end of its input.

#include <filesystem>
#include <regex>

#include "platform/build.h"
#include "platform/thread.h"
#include "program.h"

namespace vandrelith {
namespace {

using testing::HasSubstr, testing::Not;

const std::string max_digits = by_build("500000000000", "10000000000");
const std::string too_many_digits = by_build("500000000001", "10000000001");

// The settings screen that the program showed last.
std::string last_screen(const ProgramRun& run) {
  return run.screen.substr(run.screen.rfind("Custom Compute a Constant\n"));
}

TEST(SettingsMenus, DigitCountsOutOfRangeAreRefused) {
  const TestDirectory directory;
  const ProgramRun decimal =
      run_program("4\n3\n27\n18446744073709551615\n" + too_many_digits + "\nmany\n28\n");
  EXPECT_EQ(count_of(decimal.screen, "Error: # of digits is out of range\n"), 3u);
  EXPECT_EQ(count_of(decimal.screen, "Digits = "), 5u);
  EXPECT_THAT(last_screen(decimal), HasSubstr("  3     Decimal Digits:        28\n"
                                              "  4     Hexadecimal Digits:    24\n"));

  // Fewer than 24 hexadecimal digits would be fewer than 5 words.
  const ProgramRun hex = run_program("4\n4\n23\n18446744073709551615\n24\n");
  EXPECT_EQ(count_of(hex.screen, "Error: # of digits is out of range\n"), 1u);
  EXPECT_EQ(count_of(hex.screen, "Error: Limit Exceeded\n"), 1u);
  EXPECT_THAT(last_screen(hex), HasSubstr("  3     Decimal Digits:        28\n"
                                          "  4     Hexadecimal Digits:    24\n"));
}

// The largest count of vandrelith64 covers the largest benchmark, 200,000,000,000 digits.
TEST(SettingsMenus, TheLargestCountIsAcceptedOrNeedsAdvancedSwap) {
  const TestDirectory directory;
  const ProgramRun run = run_program("4\n8\n2\n3\n" + max_digits + "\n");
  EXPECT_THAT(run.screen, Not(HasSubstr("Error: ")));
  if (is_64_bit) {
    EXPECT_THAT(last_screen(run), HasSubstr("Decimal Digits:        500,000,000,000\n"));
  } else {
    // The refusal restores the count and the mode that were there.
    EXPECT_THAT(run.screen,
                HasSubstr("Computing this many digits will require Advanced Swap Mode.\n"
                          "This feature has not been implemented yet.\n\n"));
    EXPECT_THAT(last_screen(run), HasSubstr("Decimal Digits:        50,000,000\n"));
    EXPECT_THAT(last_screen(run), HasSubstr("Computation Mode:    Basic Swap\n"));
  }
}

// The hexadecimal limit bounds the whole decimal digits that a count gives: the largest count's
// product lies just above the decimal limit.
TEST(SettingsMenus, TheLargestHexadecimalCountGivesTheLargestDecimalCount) {
  const TestDirectory directory;
  const std::string largest = by_build("415241011861", "8304820238");
  const std::string too_many = by_build("415241011862", "8304820239");
  const ProgramRun run = run_program("4\n4\n" + too_many + "\n" + largest + "\n");
  EXPECT_EQ(count_of(run.screen, "Error: Limit Exceeded\n"), 1u);
  EXPECT_EQ(count_of(run.screen, "Digits = "), 2u);
  if (is_64_bit) {
    EXPECT_THAT(last_screen(run), HasSubstr("  3     Decimal Digits:        500,000,000,000\n"
                                            "  4     Hexadecimal Digits:    415,241,011,861\n"));
  } else {
    EXPECT_THAT(run.screen, HasSubstr("will require Advanced Swap Mode.\n"));
  }
}

// The screen with every entry shown, character for character but for the byte sizes.
TEST(SettingsMenus, TheScreenShowsEveryEntry) {
  const TestDirectory directory;
  std::filesystem::create_directory("a");
  std::filesystem::create_directory("b");
  const ProgramRun run = run_program("4\n8\n2\n9\n2\na\nb\n");
  u32 threads = 1;  // one for every processor, at most 256
  while (threads < 256 && threads < platform::processor_count()) threads *= 2;
  const std::string threading =
      threads == 1 ? "Multi-Threading Disabled" : std::to_string(threads) + " threads";
  // A size of three digits has a blank in front of it.
  const std::regex size("(Needed: {7}|Needed: {9}|\\( ) ?[0-9][0-9.]* (bytes|KB|MB|GB|TB)");
  const std::string screen = std::regex_replace(last_screen(run), size, "$1#");
  EXPECT_EQ(screen,
            "Custom Compute a Constant\n\n\n"
            "Current Settings: (select option # to change setting)\n\n"
            "  1     Constant:    Pi\n"
            "  2     Algorithm:   Chudnovsky Formula\n\n"
            "  3     Decimal Digits:        50,000,000\n"
            "  4     Hexadecimal Digits:    41,524,102\n\n"
            "  5     Threading Mode:    " +
                threading +
                "\n"
                "  6     Write Digits To:   Default Path\n"
                "  7     Compress Output:   No - Write digits to a text file.\n\n"
                "  8     Computation Mode:    Basic Swap\n"
                "  9     Swap Disks:          2\n"
                "\n"
                "        Memory Needed:       #\n"
                "        Disk Needed:         #  ( # per disk )\n"
                "\n"
                "  0     Start Computation!\n"
                "\n\n\n"
                "option = \nUnexpected end of input.\n");
}

TEST(SettingsMenus, RefusedChoicesAskAgain) {
  const TestDirectory directory;
  // Ram Only has no entry 9.
  EXPECT_EQ(count_of(run_program("4\n9\n").screen, "option = "), 3u);

  // Small runs offer Ram Only alone.
  const ProgramRun mode = run_program("4\n3\n1000\n8\n2\n");
  EXPECT_THAT(mode.screen, HasSubstr(" 1      Ram Only  "));
  EXPECT_THAT(mode.screen, Not(HasSubstr("Basic Disk Swapping")));
  EXPECT_THAT(mode.screen, testing::EndsWith("option = option = \nUnexpected end of input.\n"));

  // 6 and 7 are no constants; n = 1 is refused by its prompt, 16 with a message.
  const ProgramRun sqrt = run_program("4\n1\n6\n7\n0\n1\n16\n3\n");
  expect_in_order(sqrt.screen, {"option = option = option = \n", "n = n = \n",
                                "This number is a perfect square.\n"
                                "Please choose something more interesting :)\n",
                                "n = \n", "  1     Constant:    Square Root of 3\n"});
}

// vandrelith32 offers only the modes whose heap, taken twice, fits its address space.
TEST(SettingsMenus, TheModeMenuOffersWhatFitsTheAddressSpace) {
  const TestDirectory directory;
  const ProgramRun run = run_program("4\n3\n500000000\n8\n1\n2\n");
  const std::string menu = run.screen.substr(run.screen.rfind("Select a Mode:\n"));
  EXPECT_THAT(menu, HasSubstr(" 2      Basic Disk Swapping  "));
  if (is_64_bit) {
    EXPECT_THAT(menu, HasSubstr(" 1      Ram Only  "));
    EXPECT_THAT(last_screen(run), HasSubstr("Computation Mode:    Ram Only\n"));
  } else {
    EXPECT_THAT(menu, Not(HasSubstr("Ram Only")));
    EXPECT_THAT(menu, HasSubstr("\noption = option = \n"));
    EXPECT_THAT(last_screen(run), HasSubstr("Computation Mode:    Basic Swap\n"));
  }
}

// The Euler-Mascheroni constant's n = 2^k grows with the digits: 2^24 for the default count.
TEST(SettingsMenus, TheScreenFollowsTheConstant) {
  const TestDirectory directory;
  const ProgramRun run = run_program("4\n1\n10\n2\n3\n");
  expect_in_order(run.screen,
                  {"  2     Algorithm:   Brent-McMillan with Refinement  ( n = 2^24 )\n",
                   "  3     Compute and Verify using both formulas.\n",
                   "  2     Algorithm:   Compute and Verify  ( n = 2^24 , 2^25 )\n"});
}

TEST(SettingsMenus, OutputFormatFollowsTheSize) {
  const TestDirectory directory;
  const ProgramRun small = run_program("4\n3\n1000\n7\n");
  EXPECT_THAT(small.screen, HasSubstr("Computation is too small for compression.\n\n"));

  // From the default 41,524,102 hexadecimal digits to 8,304,821: too few to split.
  const ProgramRun split = run_program("4\n7\n2\n999999\n41524102\n41524101\n3\n10000000\n");
  EXPECT_EQ(count_of(split.screen, "Digits per Compressed File = "), 3u);
  EXPECT_THAT(split.screen, HasSubstr("files with  41,524,101  digits per file.\n"));
  EXPECT_THAT(last_screen(split), HasSubstr("Yes - Compress digits into one .vrx file.\n"));

  // A size too small for compression goes back to a text file, whatever was chosen before.
  const ProgramRun shrunk = run_program("4\n7\n1\n3\n1000\n");
  EXPECT_THAT(shrunk.screen, HasSubstr("Compress Output:   Yes - Compress digits into one"));
  EXPECT_THAT(last_screen(shrunk),
              HasSubstr("Compress Output:   No - Write digits to a text file."));
}

// The path check leaves nothing behind and changes nothing that was there.
TEST(SettingsMenus, OutputPathsAreCheckedWithoutHarm) {
  const TestDirectory directory;
  std::filesystem::create_directory("kept");
  std::filesystem::create_directory("out");
  write_file("kept/pathcheck.vqz", "somebody's file");
  const ProgramRun run = run_program("4\n3\n100\n6\nmissing/dir\nkept\n6\nout/\n0\n");
  EXPECT_EQ(count_of(run.screen, "Error: Unable to write to path.\n"), 1u);
  EXPECT_THAT(run.screen, HasSubstr("  6     Write Digits To:   kept\n"));
  EXPECT_THAT(last_screen(run), HasSubstr("  6     Write Digits To:   out/\n"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(read_file("kept/pathcheck.vqz"), "somebody's file");
  EXPECT_EQ(read_file("out/Pi - Dec - Chudnovsky.txt").substr(0, 10), "3.14159265");
  EXPECT_EQ(directory.file_count(), 3u);
}

// A disk named twice, however it is spelt, or one that cannot be written, is left out.
TEST(SettingsMenus, SwapDisksAreListedOnce) {
  const TestDirectory directory;
  std::filesystem::create_directory("a");
  std::filesystem::create_directory("b");
  const ProgramRun run = run_program("4\n8\n2\n9\n3\na\nb\n./a/\n9\n4\nb\nmissing\na\nb\n");
  EXPECT_THAT(run.screen, HasSubstr("Computation Mode:    Basic Swap\n"));
  EXPECT_EQ(count_of(run.screen, "  9     Swap Disks:          2\n"), 2u);
  EXPECT_THAT(last_screen(run), HasSubstr(" per disk )\n"));
  EXPECT_EQ(directory.file_count(), 0u);
}

}  // namespace
}  // namespace vandrelith
