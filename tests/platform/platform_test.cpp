// UTF-8 both ways with invalid bytes kept, files that nobody else can open while they are held,
// streams of regular files only, names outside ASCII, offsets beyond 4 GiB, a thousand threads at
// once, threads that round like the main one, clocks that run while the process sleeps, and the
// processor's description.

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <atomic>
#include <thread>
#include <vector>

#include "platform/build.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/processor.h"
#include "platform/system.h"
#include "platform/thread.h"
#include "platform/utf8.h"
#include "support/harness.h"

namespace vandrelith::platform {
namespace {

TEST(Utf8, ConvertsEveryLengthAndKeepsInvalidBytes) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  EXPECT_EQ(to_utf16(text), u"a\u00E9\u20AC\U0001F600");
  EXPECT_EQ(to_utf8(u"a\u00E9\u20AC\U0001F600"), text);
  // Latin-1, a cut sequence, an overlong slash, a surrogate, beyond Unicode.
  for (const char* bytes :
       {"caf\xE9", "\xE2\x82", "\xC0\xAF", "\xED\xB2\x80", "\xF4\x90\x80\x80"}) {
    EXPECT_EQ(to_utf8(to_utf16(bytes)), bytes);
  }
}

TEST(File, NobodyElseCanOpenAnOpenFile) {
  const TestDirectory directory;
  File first, second;
  ASSERT_TRUE(file_open(&first, u"held", Access::read_write));
  EXPECT_FALSE(file_open(&second, u"held", Access::write));
  EXPECT_EQ(last_error(), error_sharing_violation);
  EXPECT_EQ(stream_open(u"held"), nullptr);
  ASSERT_TRUE(file_close(first));
  ASSERT_TRUE(file_open(&second, u"held", Access::write));
  EXPECT_TRUE(file_close(second));
}

// A pipe or a device has no size to trust and may never end; it is refused without waiting for it.
TEST(File, StreamsOpenOnlyRegularFiles) {
  const TestDirectory directory;
#ifdef _WIN32
  const char16_t* const special[] = {u"NUL"};
#else
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  const char16_t* const special[] = {u"fifo", u"/dev/null", u"/dev/urandom", u"."};
#endif
  for (const char16_t* path : special) {
    EXPECT_EQ(stream_open(path), nullptr) << to_utf8(path);
    EXPECT_EQ(last_error(), error_access_denied) << to_utf8(path);
  }
}

TEST(File, NamesOutsideAsciiAndErrorCodes) {
  const TestDirectory directory;
  const char16_t* const path = u"\u03C0 \U0001F967/\u00E9";
  File file;
  EXPECT_FALSE(file_open(&file, path, Access::write));
  EXPECT_EQ(last_error(), error_path_not_found);

  ASSERT_TRUE(directory_create(u"\u03C0 \U0001F967"));
  ASSERT_TRUE(file_open(&file, path, Access::read_write));
  char byte;
  EXPECT_FALSE(file_read(file, &byte, 1)) << "a short read is a failure";
  EXPECT_TRUE(file_write(file, "314", 3));
  EXPECT_TRUE(file_close(file));
  EXPECT_EQ(read_file(path), "314");

  EXPECT_TRUE(same_directory(u"", u"\u03C0 \U0001F967/.."));
  EXPECT_FALSE(same_directory(u"", u"\u03C0 \U0001F967"));
  EXPECT_TRUE(file_remove(path));
  u64 bytes;
  EXPECT_EQ(file_size(path, &bytes), Lookup::missing);
}

TEST(File, OffsetsGoBeyondFourGibibytes) {
  const TestDirectory directory;
  constexpr u64 far = (u64{1} << 32) + 5;
  File file;
  ASSERT_TRUE(file_open(&file, u"sparse", Access::write));
  ASSERT_TRUE(file_seek(file, far) && file_write(file, "x", 1) && file_close(file));

  u64 bytes = 0;
  EXPECT_EQ(file_size(u"sparse", &bytes), Lookup::found);
  EXPECT_EQ(bytes, far + 1);
  std::FILE* const stream = stream_open(u"sparse");
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(stream_seek(stream, far));
  EXPECT_EQ(std::getc(stream), 'x');
  std::fclose(stream);
}

TEST(Platform, RunsAThousandAtOnce) {
  static std::atomic<bool> released;
  released = false;
  const auto wait = [](void*) -> u32 {
    while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return 7;
  };
  std::vector<Thread*> threads;
  while (threads.size() < 1000) {
    Thread* const thread = thread_start(wait, nullptr);
    if (!thread) break;
    threads.push_back(thread);
  }
  EXPECT_EQ(threads.size(), 1000u);
  released = true;
  for (Thread* const thread : threads) {
    u32 code = 0;
    EXPECT_TRUE(thread_wait(thread) && thread_exit_code(thread, &code) && thread_close(thread));
    EXPECT_EQ(code, 7u);
  }
}

TEST(Platform, EveryThreadRoundsToDoublePrecision) {
  const auto keeps_extra_bits = [](void*) -> u32 {
    volatile double one = 1, tiny = 0x1p-60;
    return (one + tiny) - one != 0;
  };
  EXPECT_EQ(keeps_extra_bits(nullptr), 0u);
  Thread* const thread = thread_start(keeps_extra_bits, nullptr);
  u32 code = 1;
  EXPECT_TRUE(thread_wait(thread) && thread_exit_code(thread, &code) && thread_close(thread));
  EXPECT_EQ(code, 0u);
}

// The significant bits of a long double sum: the x87 unit's precision. vandrelith64 computes its
// twiddle roots with all 64 on whichever thread needs them; vandrelith32 keeps to 53 throughout.
u32 long_double_bits(void*) {
  volatile long double one = 1;
  long double tiny = 1;
  u32 bits = 0;
  for (; one + tiny != one; tiny /= 2) ++bits;
  return bits;
}

TEST(Platform, EveryThreadHasTheMainThreadsLongDoubles) {
  const u32 expected = by_build(64u, 53u);
  EXPECT_EQ(long_double_bits(nullptr), expected);
  Thread* const thread = thread_start(long_double_bits, nullptr);
  u32 bits = 0;
  EXPECT_TRUE(thread_wait(thread) && thread_exit_code(thread, &bits) && thread_close(thread));
  EXPECT_EQ(bits, expected);
}

TEST(Platform, ClocksRunWhileTheProcessSleeps) {
  i64 before = 0, after = 0, frequency = 0;
  const i64 start = clock_milliseconds();
  ASSERT_TRUE(performance_counter(&before));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(performance_counter(&after) && performance_frequency(&frequency));
  EXPECT_GE(clock_milliseconds() - start, 50);
  EXPECT_GE(after - before, frequency / 20);
}

TEST(Platform, DescribesTheProcessor) {
  EXPECT_GT(nominal_mhz(), 100u);
  EXPECT_NE(processor_brand(), "");
}

}  // namespace
}  // namespace vandrelith::platform
