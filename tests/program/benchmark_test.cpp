// Benchmark Pi and its record, typed back in through "Validate a Pi Benchmark".

#include <cctype>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/build.h"
#include "platform/thread.h"
#include "program.h"

namespace vandrelith {
namespace {

using testing::EndsWith, testing::HasSubstr, testing::MatchesRegex, testing::Not;

// The menu's answers for the smallest benchmark, 2^20 digits on every processor.
std::string smallest_benchmark() {
  // With more than one processor the menu asks one more question before the size, answered here
  // with 1. The next 0 leaves the first size list for the SuperPi sizes, where 20 is 1,048,576
  // digits.
  return platform::processor_count() > 1 ? "0\n1\n0\n20\n" : "0\n0\n20\n";
}

// The fields stay text, exactly as they stand in the file, because a record is refused for a
// single changed character. k is the exponent after "2^" on the thread line: 4 means 16 threads.
struct Record {
  std::string version, processor, frequency, k, digits, time, checksum;
};

// Splits Validation.txt, checking each line's label and ending.
Record read_record() {
  const std::string text = read_file("Validation.txt");
  // The order is that of the lines in the file and of the fields in Record, since values reach
  // their fields by position alone.
  const char* const labels[] = {"Program Version:    ", "Processor(s):       ",
                                "CPU Frequency:      ", "Thread(s):          2^",
                                "Digits:             ", "Total Time:         ",
                                "Checksum:           "};
  std::vector<std::string> values;
  usize at = 0;
  for (const char* const label : labels) {
    const usize end = text.find("\r\n", at);
    EXPECT_NE(end, text.npos);
    EXPECT_EQ(text.substr(at, std::strlen(label)), label);
    // The value is what lies between the label and the line ending: "1048576" after the 20
    // characters of the digits label, for instance.
    values.push_back(text.substr(at + std::strlen(label), end - at - std::strlen(label)));
    at = end + 2;
  }
  // The seven lines must use up the whole file, so anything after the checksum line fails the
  // test.
  EXPECT_EQ(at, text.size());
  return {values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
}

// Gives the answers that validate a record: 1 from the main menu, then the fields in the order of
// the prompts. The total time is left out, because the program derives it from the other entries
// and shows it as the validated time.
std::string typed(const Record& r) {
  return "1\n" + r.version + "\n" + r.processor + "\n" + r.frequency + "\n" + r.k + "\n" +
         r.digits + "\n" + r.checksum + "\n";
}

constexpr std::string_view invalid = "\n\nInvalid Checksum\n\n";

TEST(BenchmarkPi, WritesARecordThatValidatesAndRefusesEveryAlteredField) {
  if (program_is_emulated()) GTEST_SKIP() << "too slow under emulation";
  const TestDirectory directory;
  const ProgramRun run = run_program(smallest_benchmark());
  ASSERT_EQ(run.status, 0) << run.screen;
  expect_in_order(run.screen,
                  {"Benchmark Successful. The digits appear to be OK.\n\n",
                   std::string("Program Version:    ") + version_text + "\n",
                   " Hz  (frequency may be inaccurate)\n", "Digits:             1,048,576\n",
                   " seconds\nChecksum:           "});

  const Record record = read_record();
  EXPECT_EQ(record.version, version_text);
  EXPECT_EQ(record.digits, "1048576");
  EXPECT_THAT(record.frequency, MatchesRegex("[1-9][0-9]+"));
  EXPECT_THAT(record.time, MatchesRegex("[0-9]+\\.[0-9][0-9][0-9]"));
  EXPECT_THAT(record.checksum, MatchesRegex("[0-9a-f]{32}"));

  const ProgramRun valid = run_program(typed(record));
  ASSERT_EQ(valid.status, 0) << valid.screen;
  const usize at = valid.screen.find("Validated Time: ");
  ASSERT_NE(at, valid.screen.npos);
  // The label is 16 characters long, so the number starts at + 16. The record keeps three decimals
  // while the validated time may show more: 0.927437 against 0.927 differs by 0.000437. The bound
  // is one unit of the third decimal and a little room for floating-point error.
  EXPECT_NEAR(std::stod(valid.screen.substr(at + 16)), std::stod(record.time), 1.001e-3);

  const auto other_case = [](std::string checksum) {
    const usize letter = checksum.find_first_of("abcdef");
    if (letter != checksum.npos) checksum[letter] = char(std::toupper(checksum[letter]));
    return checksum;
  };
  // The result differs from the input whatever the digit was: '0' becomes '1' and anything else
  // becomes '0'.
  const auto other_digit = [](std::string checksum, usize digit) {
    checksum[digit] = checksum[digit] == '0' ? '1' : '0';
    return checksum;
  };
  // Each entry alters one field, so a refusal can only come from that field. The new k is 0 or 1,
  // within the range that the prompt accepts; a larger one could be asked for again and shift the
  // later answers. The checksum is tried with a letter in upper case, with its first and last
  // digits changed, and with 31 and 33 digits.
  const std::vector<std::function<void(Record*)>> alterations = {
      [](Record* r) {
        // The 64-bit build gets the x86 text and the 32-bit build the x64 one.
        r->version = by_build("0.4.2 Build 7438 (x86)", "0.4.2 Build 7438 (x64 SSE3)");
      },
      [](Record* r) { r->processor += "X"; },
      [](Record* r) { r->frequency = std::to_string(std::stoull(r->frequency) + 1); },
      [](Record* r) { r->k = r->k == "0" ? "1" : "0"; },
      [](Record* r) { r->digits = "2097152"; },
      [&](Record* r) { r->checksum = other_case(r->checksum); },
      [&](Record* r) { r->checksum = other_digit(r->checksum, 0); },
      [&](Record* r) { r->checksum = other_digit(r->checksum, 31); },
      [](Record* r) { r->checksum.pop_back(); },
      [](Record* r) { r->checksum += "0"; },
  };
  for (usize i = 0; i < alterations.size(); ++i) {
    // A fresh copy each time keeps the alterations from adding up.
    Record altered = record;
    alterations[i](&altered);
    const ProgramRun refused = run_program(typed(altered));
    EXPECT_THAT(refused.screen, HasSubstr(invalid)) << "alteration " << i;
    EXPECT_EQ(refused.status, 1) << "alteration " << i;
  }
}

// Records made once by each program, and one of the kind that names no version.
TEST(ValidateBenchmark, RecordsOfEitherProgramAndVersionlessRecordsValidate) {
  const TestDirectory directory;
  struct Case {
    const char* input;
    const char* time;
  };
  // The expected time is no part of the input; the program must recover it from the checksum. In
  // the last record the 48 characters end at "GHz", so 3000000000 becomes the frequency.
  const Case cases[] = {
      {"1\n0.4.2 Build 7438 (x64 SSE3)\nAMD EPYC\n2445411988\n4\n1048576\n"
       "8794bc4cdef69be1f87c798826031945\n",
       "0.927437"},
      // Empty lines before an entry are skipped, and k above 8 is asked for again.
      {"1\n\n\n0.4.2 Build 7438 (x86)\nAMD EPYC\n2445411567\n9\n0\n1048576\n"
       "44cba6d3bb44c2ff9c1d0998d6c7d982\n",
       "1.77156"},
      {"1\n \nIntel(R) Core(TM)2 Quad CPU Q6600 @ 2.40GHz\n2405978112\n2\n33554432\n"
       "382e0c563da194fb24d7c5e91bbe5909\n",
       "17.625"},
      // A text entry takes 48 characters; the rest of its line is the next entry.
      {"1\n0.4.2 Build 7438 (x64 SSE3)\nForty-Eight Character Processor Name @ 3.000 "
       "GHz3000000000\n"
       "1\n1048576\ndc3a58164e2d0bf9a2b7d2a0e17d5e99\n",
       "2.5"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = run_program(c.input);
    // The line breaks on both sides make the match exact: 2.5 would not match a screen that shows
    // 2.51.
    EXPECT_THAT(run.screen, HasSubstr(std::string("\nValidated Time: ") + c.time + "\n\n\n"))
        << c.input;
    EXPECT_EQ(run.status, 0);
  }
  // "2^" appears once for each time k is asked for: 9 is refused at the first prompt and 0 answers
  // the second. The indexes here and below depend on the order of the table.
  EXPECT_EQ(count_of(run_program(cases[1].input).screen, "2^"), 2u);
  const ProgramRun versionless = run_program(cases[2].input);
  EXPECT_THAT(versionless.screen, HasSubstr("(exactly as written): \nCPU Frequency (no commas): "));

  // The versionless record does not validate with a version, nor the others without one.
  const ProgramRun with_version = run_program(
      "1\n0.4.2 Build 7438 (x86)\nIntel(R) Core(TM)2 Quad CPU Q6600 @ 2.40GHz\n"
      "2405978112\n2\n33554432\n382e0c563da194fb24d7c5e91bbe5909\n");
  EXPECT_THAT(with_version.screen, HasSubstr(invalid));
  // These are the entries of cases[0] with a blank for the version, so only the version can cause
  // the refusal.
  const ProgramRun without_version =
      run_program("1\n \nAMD EPYC\n2445411988\n4\n1048576\n8794bc4cdef69be1f87c798826031945\n");
  EXPECT_THAT(without_version.screen, HasSubstr(invalid));
  EXPECT_EQ(without_version.status, 1);
}

// A checksum line copied from the record may bring blanks after the 32 digits; nothing else may
// stand beside them.
TEST(ValidateBenchmark, BlanksAfterTheChecksumAreNoPartOfIt) {
  const TestDirectory directory;
  const std::string values = "1\n0.4.2 Build 7438 (x64 SSE3)\nAMD EPYC\n2445411988\n4\n1048576\n";
  const std::string checksum = "8794bc4cdef69be1f87c798826031945";
  // The second string ends in a carriage return, as a line copied with the record's own \r\n
  // ending would.
  for (const char* after : {" ", " \t \r"}) {
    const ProgramRun run = run_program(values + checksum + after + "\n");
    EXPECT_THAT(run.screen, HasSubstr("\nValidated Time: 0.927437\n")) << after;
    EXPECT_EQ(run.status, 0) << after;
  }
  // The blank in front, the digit after a blank, the full stop and the vertical tab each make the
  // entry invalid.
  for (const std::string& entry :
       {" " + checksum, checksum + " 0", checksum + ".", checksum + "\v"}) {
    const ProgramRun run = run_program(values + entry + "\n");
    EXPECT_THAT(run.screen, HasSubstr(invalid)) << entry;
    EXPECT_EQ(run.status, 1) << entry;
  }
}

// Each failure stops the run before Validation.txt is opened, so the earlier record survives.
TEST(BenchmarkPi, EachFailedCheckStopsWithItsMessageAndKeepsTheEarlierRecord) {
  if (program_is_emulated()) GTEST_SKIP() << "too slow under emulation";
  struct Case {
    const char* fault;
    const char* message;
  };
  // "digit" raises the last decimal digit by one, with 9 becoming 0; "ecc" makes one product
  // report a failed check; "clock" multiplies the wall clock by ten; "nominal" reports a clock
  // speed of 0.
  const Case cases[] = {
      {"digit", "Benchmark Failed. The digits are not correct. Please check your hardware."},
      {"ecc",
       "The digits are correct, but errors were detected and fixed via ECC.\n"
       "As a computation, it is sucessful. But as a benchmark, it fails."},
      {"clock", "Sanity Check Error... Unable to validate benchmark..."},
      {"nominal", "Error detecting clock speed."},  // after the digits are found right
  };
  for (const Case& c : cases) {
    const TestDirectory directory;
    // The directory is new for each case, so the earlier record has to be put there before the
    // run.
    write_file("Validation.txt", "an earlier record\r\n");
    const ProgramRun run = run_faulty_program(smallest_benchmark(), c.fault);
    EXPECT_THAT(run.screen, HasSubstr(std::string("\n\n") + c.message + "\n\n")) << c.fault;
    EXPECT_THAT(run.screen, Not(HasSubstr("Checksum:"))) << c.fault;
    EXPECT_EQ(run.status, 1) << c.fault;
    EXPECT_EQ(read_file("Validation.txt"), "an earlier record\r\n") << c.fault;
  }
}

TEST(BenchmarkPi, ASizeWithoutReferenceDigitsIsTimedButNotValidated) {
  if (program_is_emulated()) GTEST_SKIP() << "too slow under emulation";
  const TestDirectory directory;
  write_file("Validation.txt", "an earlier record\r\n");
  // The fault replaces the expected value of every power of two, so even 2^20 digits count as
  // having no reference.
  const ProgramRun run = run_faulty_program(smallest_benchmark(), "unreferenced");
  expect_in_order(run.screen, {"There are no reference digits for this size", "Threads = ",
                               "Total Time:         ", "The digits were not checked"});
  EXPECT_THAT(run.screen, Not(HasSubstr("Benchmark Successful")));
  // Digits that were not checked are no failure: the status is 0, where a failed check gives 1.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(read_file("Validation.txt"), "an earlier record\r\n");
}

// Such a brand fills its buffer, with no NUL to end it; both records hold it whole.
TEST(BenchmarkPi, ABrandOfFortyEightCharactersIsRecordedWhole) {
  if (program_is_emulated()) GTEST_SKIP() << "too slow under emulation";
  // This must stay equal to the text that the "brand" fault returns.
  const std::string brand = "Forty-Eight Character Processor Name @ 3.000 GHz";
  const TestDirectory directory;
  const ProgramRun run = run_faulty_program(smallest_benchmark(), "brand");
  ASSERT_EQ(run.status, 0) << run.screen;
  EXPECT_THAT(run.screen, HasSubstr("\nProcessor(s):       " + brand + "\n"));
  const Record record = read_record();
  EXPECT_EQ(record.processor, brand);
  // The program without the fault validates the record, so the brand counts as typed and need not
  // be this machine's.
  const ProgramRun valid = run_program(typed(record));
  EXPECT_THAT(valid.screen, HasSubstr("Validated Time: "));
  EXPECT_EQ(valid.status, 0);

  // The answers choose the dense series with 24 as both start and end, which leaves the single
  // size of 10,000 digits.
  ASSERT_EQ(run_faulty_program("2\n1\n3\n2\n24\n3\n24\n0\n", "brand").status, 0);
  EXPECT_THAT(read_file("Benchmarks.txt"), HasSubstr("\r\nProcessor(s):   \t" + brand + "\r\n"));
}

TEST(BenchmarkPi, TheSizeListsAcceptOnlyTheirOptions) {
  const TestDirectory directory;
  // This flag hides the function of the same name; it tells whether the extra question about
  // threads is asked.
  const bool typed = platform::processor_count() > 1;
  const ProgramRun run = run_program(std::string(typed ? "0\n2\n1\n" : "0\n") + "13\n0\n19\n38\n");
  // One prompt is the main menu's. The thread question, if asked, takes two, as 2 is refused and 1
  // accepted. The sizes take five: 13 is refused, 0 opens the second list, 19 and 38 are refused,
  // and the last prompt meets the end of the input. That makes 8 or 6.
  EXPECT_EQ(count_of(run.screen, "option = "), 1u + (typed ? 2u : 0u) + 5u);
  expect_in_order(run.screen, {"  1             25,000,000 ", "SuperPi sizes...",
                               " 20      1 M   -         1,048,576  "});
  EXPECT_THAT(run.screen, EndsWith("option = \nUnexpected end of input.\n"));
  EXPECT_EQ(directory.file_count(), 0u);
}

}  // namespace
}  // namespace vandrelith
