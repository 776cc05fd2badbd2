// Grouped numbers and byte sizes both ways, prompts that repeat until the answer fits, pauses and
// retries that wait only at a terminal, a worker's fatal error that ends the process without
// destructors, a thread's exit code, and the clock measurement, which leaves the thread unpinned.

#include "runtime/console.h"

#include "platform/file.h"
#include "platform/thread.h"
#include "runtime/fatal.h"
#include "runtime/fork_join.h"
#include "runtime/timing.h"
#include "support/harness.h"
#include "terminal.h"

namespace vandrelith {
namespace {

TEST(Console, GroupsDigits) {
  EXPECT_EQ(format_grouped(0, 3), "  0");
  EXPECT_EQ(format_grouped(999), "999");
  // The width counts the comma too: 1000 becomes five characters, so width 7 puts two spaces
  // before it. Width 51 puts none before 123456.
  EXPECT_EQ(format_grouped(1000, 7), "  1,000");
  EXPECT_EQ(format_grouped(123456, 51), "123,456");
  // The result is the number of characters printed: 20 digits and 6 commas for the largest u64.
  EXPECT_EQ(output_of([] { EXPECT_EQ(print_grouped(~u64{0}), 26u); }),
            "18,446,744,073,709,551,615");
}

TEST(Console, ByteSizesHaveThreeDigitsRoundedDown) {
  // Units change at 1000 instead of 1024, as there is no room for a fourth digit: 1000 / 1024 =
  // 0.976 shows as 0.97 KB. Digits are cut off, so 10239 bytes stay at 9.99 KB.
  const std::pair<u64, const char*> cases[] = {
      {999, "999 bytes"},   {1000, "0.97 KB"},    {1023, "0.99 KB"},       {1024, "1.00 KB"},
      {1076, "1.05 KB"},    {10239, "9.99 KB"},   {10240, "10.0 KB"},      {102400, " 100 KB"},
      {1024000, "0.97 MB"}, {1048575, "0.99 MB"}, {1ULL << 39, " 512 GB"}, {~u64{0}, "15.9 EB"}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(format_byte_size(bytes), text);
}

TEST(Console, ReadsByteSizesAndSaturates) {
  // Blank lines are skipped, suffixes take either case and an unknown one is ignored, yet a
  // leading space makes the answer 0. 15 * 2^60 still fits in 64 bits; 17 * 2^60 does not and
  // gives the maximum.
  const std::pair<const char*, u64> cases[] = {{"64G\n", 1ULL << 36},
                                               {"\n\r\n64  g\r\n", 1ULL << 36},
                                               {"512", 512},
                                               {"12X\n", 12},
                                               {" 5\n", 0},
                                               {"15e\n", 15ULL << 60},
                                               {"17E\n", ~u64{0}},
                                               {"0E\n", 0},
                                               {"18446744073709551616\n", ~u64{0}}};
  for (const auto& [line, bytes] : cases) {
    set_input(line);
    EXPECT_EQ(read_byte_size(), bytes) << line;
  }
}

TEST(Console, PromptsRepeatUntilTheAnswerIsANumberInRange) {
  // Eight lines give eight prompts. 4294967299 is 2^32 + 3, which cut to 32 bits would pass as 3;
  // 9 is just above the limit, which itself is allowed.
  set_input("abc\n-1\n\n3x\n4294967299\n123456789012345678901234567890\n9\n 8 \r\n");
  EXPECT_EQ(output_of([] { EXPECT_EQ(prompt_number<u32>(">", 0, 8), 8u); }), ">>>>>>>>");
  set_input("9\n");
  EXPECT_STOP(select_threading_mode(), 1, "k = \nk = \nUnexpected end of input.\n");
}

TEST(Console, PauseWaitsForAKeyAtATerminal) {
  const Terminal terminal;
  // The key is typed first and waits in the terminal's input, so the pause finds it without a
  // second thread.
  terminal.type("x");
  EXPECT_EQ(output_of([] { EXPECT_TRUE(pause_console()); }), "Press any key to continue . . . \n");
}

TEST(Console, RetriesOnlyWhileSomebodyCanPutThingsRight) {
  const TestDirectory directory;
  // The failed removal leaves error code 2, which both halves of the test expect in the message.
  EXPECT_FALSE(platform::file_remove(u"missing"));
  {
    const Terminal terminal;
    terminal.type("x");
    EXPECT_EQ(output_of([] { wait_before_retry("Failed.\n"); }),
              "Failed.\nWindows Error Code: 2    Unknown Error, See:\n"
              "https://learn.microsoft.com/windows/win32/debug/system-error-codes\n"
              "\nRe-attempting...\nPress any key to continue . . . \n");
  }
  set_input("");
  EXPECT_EXIT(
      {
        prepare_to_stop();
        wait_before_retry("Failed.\n");
      },
      testing::ExitedWithCode(1),
      testing::AllOf(testing::HasSubstr("Failed.\nWindows Error Code: 2 "),
                     testing::Not(testing::HasSubstr("Re-attempting"))));
}

TEST(Console, PauseLeavesPipedInputAlone) {
  // The % would do harm if the text were used as a format string, and the pause must leave the
  // whole line for read_line.
  set_input("100%s\n");
  EXPECT_EQ(output_of([] {
              EXPECT_FALSE(pause_console());
              print(read_line(100));
            }),
            "Press any key to continue . . . \n100%s");
}

TEST(Fatal, AWorkerStopsTheProcessWithoutRunningDestructors) {
  const auto fail_on_worker = [] {
    // Turns the exit code into 99 if exit handlers run, so the expected 1 shows that they did not.
    std::atexit([] { std::_Exit(99); });
    fork_join([] { fatal_message("100%s"); }, [] {});
  };
  EXPECT_STOP(fail_on_worker(), 1, "\n\n100%s\n\nPress any key");
  EXPECT_STOP(join_thread(start_thread([](void*) -> u32 { return 3; }, nullptr)), 3,
              "non-zero return value: 3");
}

TEST(Timing, MeasuringTheClockLeavesTheThreadUnpinned) {
  const u32 processors = platform::processor_count();
  const i64 start = start_timer();
  const u64 cycles = read_cycle_counter_pinned();
  EXPECT_GT(measure_cpu_frequency(), 100'000'000u);
  EXPECT_GT(read_cycle_counter_pinned(), cycles);
  // The timer started before the measurement, so that has to span at least 62.5 ms.
  EXPECT_GE(elapsed_seconds(start), 1.0 / 16);
  EXPECT_EQ(platform::processor_count(), processors);
}

}  // namespace
}  // namespace vandrelith
