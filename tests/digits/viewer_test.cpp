// The Digit Viewer and Compare Digits, driven through the console as a user would.

#include <sys/stat.h>

#include <filesystem>

#include "digit_files.h"
#include "digits/compare.h"
#include "digits/viewer.h"

namespace vandrelith {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
namespace fs = std::filesystem;

// Runs the feature on the input; the first form returns what it prints.
std::string viewer(std::string_view input) {
  // The feature reads its answers from the input set here, so that has to come first.
  set_input(input);
  return output_of(digit_viewer);
}

// Leaves the output uncaptured, for EXPECT_STOP, which is given the exit code and the message to
// expect.
void run_viewer(std::string_view input) {
  set_input(input);
  digit_viewer();
}

std::string compare_input(std::string_view first, std::string_view second) {
  return std::string(first) + "\n" + std::string(second) + "\n";
}

std::string compare(std::string_view first, std::string_view second) {
  set_input(compare_input(first, second));
  return output_of(compare_digits);
}

void run_compare(std::string_view first, std::string_view second) {
  set_input(compare_input(first, second));
  compare_digits();
}

// The rows that show the digits from `start` (1-based) on, of the digits after the point `d`.
const std::string digits = random_text(100, 10).substr(2);
// A row holds five groups of ten with a space between them. Digit 45 is the fifth of the fifth
// group, so four groups of 11 columns and 4 more digits are left blank, 48 columns in all. Digits
// 45 to 50 end the first row, which is labelled with the position of its last digit; digits 51 to
// 54 start the next row and complete the ten. Built from `digits`, so it must stay below it.
const std::string rows_from_45 = std::string(4 * 11 + 4, ' ') + digits.substr(44, 6) + "  :  50\n" +
                                 digits.substr(50, 4) + "\n\n";

TEST(Viewer, ShowsATextFileInRowsOfFifty) {
  const TestDirectory directory;
  write_file("pi.txt", "3." + digits);
  const std::string head = ("3." + digits).substr(0, 63);
  // Each prompt is repeated until the answer is usable: option 2 does not exist, starting digits 0
  // and 101 lie outside the 100 digits, and 0 digits to view is refused. What counts in the end is
  // option 0, start 45 and 10 digits.
  EXPECT_EQ(viewer("pi.txt\n2\n0\n0\n101\n45\n0\n10\n"),
            "vandrelith Digit Viewer v1.1 (fix 1)\n\n"
            "Enter the path of the file (include .txt or .vrx extensions):\n\n\n"
            "Text File\n\nTotal Digits after decimal place: 100\n\nFirst Digits:\n" +
                head +
                "\n\n\nWhat would you like to do?\n\n  0     View a small range of digits.\n"
                "  1     Compress the digits into one or more .vrx file.\n\n\nEnter your choice:\n"
                "option = option = \n\nStarting Digit: Starting Digit: Starting Digit: \n"
                "Digits to View: Digits to View: \n\n" +
                rows_from_45);
  // From digit 98 only three digits are left, so the 100 asked for are cut to those. The blanks
  // stand for 47 skipped digits and the 4 spaces between groups.
  EXPECT_THAT(viewer("pi.txt\n0\n98\n100\n"),
              EndsWith("\n\n" + std::string(47 + 4, ' ') + digits.substr(97) + "  :  100\n\n\n"));
}

std::string compress_input(std::string_view source, u64 count, u64 per_file,
                           std::string_view directory, u32 radix_option) {
  // The answers must match the prompts one for one. The digits per file are asked for only above
  // 1,000,000 digits; an answer too many would be taken by the next prompt. With 0 per file, all
  // digits go into one file.
  std::string input = std::string(source) + "\n1\n" + std::to_string(count) + "\n";
  if (count > 1'000'000) input += std::to_string(per_file) + "\n";
  // Long name, short name, directory, set name and base. A single file is named after the set,
  // set.vrx; several go into a folder of that name and are themselves named after the short name.
  // A directory of one space means the current one.
  return input + "Pi long\nPi\n" + std::string(directory) + "\nset\n" +
         std::to_string(radix_option) + "\n";
}

std::string compress(std::string_view source, u64 count, u64 per_file, std::string_view directory,
                     u32 radix_option) {
  return viewer(compress_input(source, count, per_file, directory, radix_option));
}

// Text, one compressed file and a block set, in both bases: what goes in comes out.
TEST(Viewer, CompressesAndDecompressesInBothBases) {
  const TestDirectory directory;
  fs::create_directory("out");
  for (const u32 radix : {10, 16}) {
    // One digit more than is compressed below, so that the count asked for, not the end of the
    // text, decides where compression stops.
    const std::string text = random_text(2'500'001, radix, radix);
    write_file("source.txt", text);
    const u32 option = radix == 10 ? 0 : 1;
    const std::string base = radix == 10 ? "Dec" : "Hex";

    const std::string screen = compress("source.txt", 2'500'000, 0, " ", option);
    EXPECT_THAT(screen, HasSubstr("What radix are these digits?\n\n  0 - Decimal\n"
                                  "  1 - Hexadecimal\n\noption: \n\nCompressing:  "));
    // The progress line is wiped with 63 blanks before the final count is written over it.
    EXPECT_THAT(screen, EndsWith("\r" + std::string(63, ' ') +
                                 "\rCompressing:  2,500,000  digits written"));
    // Asks for 3,000,000 digits of a file that holds 2,500,000: the range is cut at the end of the
    // file.
    EXPECT_THAT(viewer("set.vrx\n1\n1\n3000000\nwhole\n"),
                HasSubstr("Compressed Digit File\n\nPi long\n\nTotal Digits: 2,500,000\n\n\n"
                          "First Digits:\n" +
                          text.substr(0, 63) + "\n\n\nCompressed by: vandrelith "));
    // Output that starts at digit 1 includes the "3.", hence 2 characters more than the digits.
    EXPECT_EQ(read_file("whole.txt"), text.substr(0, 2'500'002));

    compress("source.txt", 2'400'000, 1'000'000, "out", option);
    EXPECT_TRUE(fs::exists("out/set/Pi - " + base + " - 2.vrx"));
    // The range from 999,999 to 2,000,001 crosses both file boundaries: 2 digits from the first
    // file, all 1,000,000 of the second and 1 from the third. It does not start at digit 1, so no
    // "3." is written.
    viewer("out/set/Pi - " + base + " - 1.vrx\n1\n999999\n1000003\npart.txt\n");
    EXPECT_EQ(read_file("part.txt"), text.substr(2 + 999'998, 1'000'003));
    // Naming the second file of the set still compares all 2,400,000 digits from the first one on.
    EXPECT_THAT(compare("source.txt", "out/set/Pi - " + base + " - 2.vrx"),
                EndsWith("Comparing:  2,400,000  digits match\n"));
  }
}

TEST(Viewer, ShowsACompressedFileLikeTheText) {
  const TestDirectory directory;
  // The known 100 digits come first, so that rows_from_45 fits here too; the random ones bring the
  // text above the 1,000,000 digits that compression needs.
  const std::string text = "3." + digits + random_text(1'000'000, 10).substr(2);
  write_file("pi.txt", text);
  compress("pi.txt", 1'000'000, 0, " ", 0);
  EXPECT_THAT(viewer("set.vrx\n0\n45\n10\n"), EndsWith("\n\n" + rows_from_45));
}

// The last digit is a starting digit like any other, also where it is the only one.
TEST(Viewer, RangesStartAtTheLastDigit) {
  const TestDirectory directory;
  const std::string text = "3." + digits + random_text(1'000'000, 10).substr(2);
  write_file("pi.txt", text);
  compress("pi.txt", 1'000'000, 0, " ", 0);
  write_file("one.txt", "3.7");
  // Compression refuses so few digits, so this file is put together by hand. The one digit is
  // padded with zeros to the 19 that a decimal data word holds; TotalDigits says that only the
  // first counts.
  write_file("one.vrx",
             compressed_header("NameLong:\tx\r\nFirstDigits:\t3.7\r\nBase:\t10\r\n"
                               "TotalDigits:\t1\r\nBlocksize:\t1\r\nTotalBlocks:\t1\r\n") +
                 little_endian(data_word("7" + std::string(18, '0'), 10)));

  // Fits only positions that are multiples of 50, as 1,000,000 and 1,000,100 are: 49 skipped
  // digits and 4 spaces.
  const std::string last_in_row = std::string(49 + 4, ' ');
  // More digits are asked for than remain, except for one.txt. A lone first digit does not fill
  // its row, so it gets no position label.
  const std::pair<std::string_view, std::string> views[] = {
      {"pi.txt\n0\n1000100\n5\n", last_in_row + text.back() + "  :  1,000,100\n"},
      {"set.vrx\n0\n1000000\n5\n", last_in_row + text[2 + 999'999] + "  :  1,000,000\n"},
      {"one.txt\n0\n1\n1\n", "7"},
      {"one.vrx\n0\n1\n3\n", "7"},
  };
  for (const auto& [input, rows] : views) {
    EXPECT_THAT(viewer(input), EndsWith("Digits to View: \n\n" + rows + "\n\n")) << input;
  }

  // Both runs report one digit, but the one from digit 1 also writes the "3.". They share
  // last.txt, so the second must replace what the first left.
  const std::pair<std::string_view, std::string> decompressions[] = {
      {"set.vrx\n1\n1000000\n3\nlast\n", text.substr(2 + 999'999, 1)},
      {"one.vrx\n1\n1\n1\nlast\n", "3.7"},
  };
  for (const auto& [input, file] : decompressions) {
    EXPECT_THAT(viewer(input), EndsWith("Decompressing:  1  digits written\n")) << input;
    EXPECT_EQ(read_file("last.txt"), file) << input;
  }
}

TEST(Viewer, RefusesWhatItCannotUse) {
  const TestDirectory directory;
  // One digit below the minimum. This stop has exit code 0, unlike the others in this test.
  write_file("short.txt", random_text(999'999, 10));
  EXPECT_STOP(run_viewer("short.txt\n1\n"), 0, "\nToo few digits to be compressed.\n");
  write_file("none.txt", "3.");  // no starting digit would do
  EXPECT_STOP(run_viewer("none.txt\n0\n1\n"), 1, "\n\nInvalid File\n\n");
  std::string text = random_text(1'000'000, 16);
  // Hexadecimal digits are accepted in lower case only. Index 500,000 is digit 499,999, because
  // the "3." takes the first two places.
  text[500'000] = 'A';
  write_file("upper.txt", text);
  EXPECT_STOP(run_viewer(compress_input("upper.txt", 1'000'000, 0, " ", 1)), 1,
              "\n\nInvalid Digit\n\n");
  // Read as decimal, the lower-case letters of the text are no digits either.
  EXPECT_STOP(run_viewer(compress_input("upper.txt", 1'000'000, 0, " ", 0)), 1,
              "\n\nInvalid Digit\n\n");
  // The extension is case-sensitive, has to end the path and needs a name before it. None of these
  // files exists, so the message also shows that the extension is judged before a file is opened.
  for (const char* path : {"pi.TXT", ".txt", "pi.vrx.bak"}) {
    EXPECT_STOP(run_viewer(std::string(path) + "\n"), 1, "\n\nUnrecognized file extension.\n\n");
    EXPECT_STOP(run_compare(path, "pi.txt"), 1, "\n\nUnrecognized file extension.\n\n");
  }
  const std::string lines = "Base:\t10\r\nTotalDigits:\t1\r\nBlocksize:\t1\r\nTotalBlocks:\t1\r\n";
  // The first header lacks NameLong and the second FirstDigits; either gap makes the file invalid.
  for (const std::string& missing : {lines + "FirstDigits:\t3.\r\n", "NameLong:\tx\r\n" + lines}) {
    write_file("x.vrx", compressed_header(missing) + little_endian(0));
    EXPECT_STOP(run_viewer("x.vrx\n"), 1, "\n\nInvalid File\n\n");
  }
}

// A base that has no digits to show still gets its rows laid out.
TEST(Viewer, ShowsNoDigitsOfAnUnknownBase) {
  const TestDirectory directory;
  write_file("x.vrx",
             compressed_header("NameLong:\tx\r\nFirstDigits:\t3.\r\nBase:\t7\r\n"
                               "TotalDigits:\t20\r\nBlocksize:\t20\r\nTotalBlocks:\t1\r\n") +
                 little_endian(0));
  // Start 13 skips one group of 11 columns and 2 digits. The row ends before column 50, so it has
  // no label.
  EXPECT_THAT(viewer("x.vrx\n0\n13\n5\n"),
              EndsWith("Digits to View: \n\n" + std::string(11 + 2, ' ') + "\n\n"));
  // Viewing tolerates the base, decompressing does not.
  EXPECT_STOP(run_viewer("x.vrx\n1\n1\n5\ny\n"), 1, "\n\nUnrecognized Base\n\n");
}

TEST(Compare, CountsTheDigitsBeforeTheFirstDifference) {
  const TestDirectory directory;
  write_file("a.txt", "3.14159265");
  write_file("b.txt", "3.141592");
  write_file("c.txt", "3.141593");
  write_file("d.txt", "0.14159265358979");
  // In turn: equal files; a shorter file, where the count stops at its end; a difference at the
  // sixth digit, so 5 match; and different integer parts, which are not compared, so all 8 digits
  // of the shorter file match.
  const std::pair<std::pair<const char*, const char*>, std::string_view> cases[] = {
      {{"a.txt", "a.txt"}, "8"},
      {{"a.txt", "b.txt"}, "6"},
      {{"a.txt", "c.txt"}, "5"},
      {{"d.txt", "a.txt"}, "8"},
  };
  for (const auto& [paths, matched] : cases) {
    EXPECT_EQ(compare(paths.first, paths.second),
              "Compare Digits\n\nEnter the paths of the files (include .txt or .vrx extensions):\n"
              "Path 1: Path 2: \n\n\r" +
                  std::string(63, ' ') + "\rComparing:  " + std::string(matched) +
                  "  digits match\n");
  }
}

TEST(Compare, TextAgainstCompressedInEitherOrder) {
  const TestDirectory directory;
  for (const u32 radix : {10, 16}) {
    // The text has 100 digits more than the compressed file, which therefore limits the count to
    // 1,000,000.
    std::string text = random_text(1'000'100, radix, radix);
    write_file("pi.txt", text);
    compress("pi.txt", 1'000'000, 0, " ", radix == 16);
    // Both rounds write set.vrx, and the comparisons after the loop need both files.
    fs::rename("set.vrx", radix == 10 ? "dec.vrx" : "hex.vrx");
    const char* compressed = radix == 10 ? "dec.vrx" : "hex.vrx";
    EXPECT_THAT(compare("pi.txt", compressed), EndsWith("  1,000,000  digits match\n"));
    // Changed only after compressing, so that the two files differ. Index 2 + 123,456 is digit
    // 123,457, which leaves 123,456 matching before it. The new digit is valid in both bases and
    // differs from the old one.
    text[2 + 123'456] = text[2 + 123'456] == '1' ? '2' : '1';
    write_file("pi.txt", text);
    EXPECT_THAT(compare(compressed, "pi.txt"), EndsWith("  123,456  digits match\n"));
  }
  EXPECT_THAT(compare("dec.vrx", "dec.vrx"), EndsWith("  1,000,000  digits match\n"));
  // Only compressed files state their base, so it takes two of them to disagree.
  EXPECT_STOP(run_compare("dec.vrx", "hex.vrx"), 1, "\n\nMismatching Base\n\n");
}

// Only a regular file is read: a FIFO would wait for a writer, and a device would never end.
TEST(Viewer, RefusesPipesAndDevicesAtOnce) {
  const TestDirectory directory;
  write_file("pi.txt", "3." + digits);
  ASSERT_EQ(mkfifo("fifo.txt", 0600), 0);
  ASSERT_EQ(mkfifo("fifo.vrx", 0600), 0);
  // The links give the device a name with an accepted extension; otherwise the extension would be
  // refused first.
  fs::create_symlink("/dev/urandom", "urandom.vrx");
  fs::create_symlink("/dev/urandom", "urandom.txt");
  for (const char* path : {"fifo.txt", "fifo.vrx", "urandom.vrx", "urandom.txt"}) {
    EXPECT_STOP(run_viewer(std::string(path) + "\n"), 1, "\n\nUnable to open or create file.\n\n")
        << path;
    // pi.txt is a usable first file, so the stop is due to the second path.
    EXPECT_STOP(run_compare("pi.txt", path), 1, "\n\nUnable to open or create file.\n\n") << path;
  }
}

// Such a file says it is empty, and its digit count would fall below zero.
TEST(Viewer, RefusesAFileThatHoldsMoreThanItsSize) {
  std::error_code error;
  // With an error code, file_size does not throw for a missing file but returns the largest value,
  // so systems without this file skip the test too.
  if (fs::file_size("/proc/version", error) != 0 || error) GTEST_SKIP() << "no such file here";
  const TestDirectory directory;
  write_file("pi.txt", "3." + digits);
  fs::create_symlink("/proc/version", "version.txt");
  EXPECT_STOP(run_viewer("version.txt\n0\n1\n1\n"), 1, "\n\nInvalid File\n\n");
  EXPECT_STOP(run_compare("pi.txt", "version.txt"), 1, "\n\nInvalid File\n\n");
}

}  // namespace
}  // namespace vandrelith
