// Output files that replace the old one through many buffers; file errors, retried at a terminal
// and fatal without one; and swap files cut into equal pieces over three disks, read back in every
// range and gone when destroyed.

#include <numeric>
#include <thread>
#include <vector>

#include "runtime/input_file.h"
#include "runtime/output_file.h"
#include "runtime/swap_files.h"
#include "support/harness.h"
#include "terminal.h"

namespace vandrelith {
namespace {

TEST(OutputFile, ReplacesAFileThroughManyBuffers) {
  const TestDirectory directory;
  TestHeap heap(1000);
  write_file("out", std::string(10'000, '#'));
  OutputFile file;
  output_file_open(heap, &file, u"out");
  // Opening alone must empty the old file, or the tail of its 10,000 bytes could outlast a shorter
  // text.
  EXPECT_EQ(file_size_of(u"out"), 0u);

  std::string expected;
  // The pieces fill the buffer exactly, start the next one, span several, and add nothing.
  for (const usize count : {file.capacity, usize{1}, 3 * file.capacity, usize{0}}) {
    const std::string piece(count, char('a' + count % 26));
    output_file_write(&file, piece);
    expected += piece;
  }
  output_file_flush(&file);
  EXPECT_EQ(file_size_of(u"out"), expected.size());
  output_file_write_decimal(&file, 0);
  output_file_write_decimal(&file, 10'000'000'000);
  output_file_close(&file);
  EXPECT_EQ(read_file("out"), expected + "010000000000");
}

TEST(Files, RetryAtATerminalUntilThingsArePutRight) {
  const TestDirectory directory;
  TestHeap heap(1000);
  const Terminal terminal;
  // The main thread blocks inside output_file_open, so a second one plays the user. It waits until
  // the first attempt has failed, and creates the folder before it types, since the key starts the
  // next attempt.
  std::thread user([&] {
    terminal.await_key_reading();
    std::filesystem::create_directory("later");
    terminal.type("x");
  });
  OutputFile file;
  const std::string screen = output_of([&] { output_file_open(heap, &file, u"later/out"); });
  user.join();
  output_file_write(&file, "3");
  output_file_close(&file);
  EXPECT_EQ(read_file("later/out"), "3");
  EXPECT_EQ(screen,
            "\nOutput File Error: Unable to create output file.\n\n"
            "Windows Error Code: 3    Unknown Error, See:\n"
            "https://learn.microsoft.com/windows/win32/debug/system-error-codes\n"
            "\nRe-attempting...\nPress any key to continue . . . \n");
}

TEST(Files, StopWhenNobodyCanPutThingsRight) {
  const TestDirectory directory;
  TestHeap heap(1000);
  OutputFile file;
  EXPECT_STOP(output_file_open(heap, &file, u"missing/out"), 1,
              "Unable to create output file.\n\nWindows Error Code: 3    Unknown Error, See:\n");
  std::filesystem::create_directory("folder");
  EXPECT_STOP(output_file_open(heap, &file, u"folder"), 1,
              "Unable to create output file.\n\nWindows Error Code: 5    Access Denied\n");
  EXPECT_STOP(file_size_of(u"missing"), 1, "Path does not exist.");

  SwapDiskList disks{};
  swap_disk_list_add(&disks, u"missing");
  SwapFileSet set;
  EXPECT_STOP(swap_set_create(heap, &set, &disks, 10), 1, "Unable to create swap file.");
  swap_disk_list_clear(&disks);
}

TEST(SwapFiles, ThreadsStripeEveryRangeOverTheDisks) {
  const TestDirectory directory;
  TestHeap heap(10'000);
  SwapDiskList disks{};
  // In the order in which the disks are added. The paths come with and without a final slash, and
  // one goes beyond ASCII.
  const std::string folders[] = {"a/", "b/", "\u00E7/"};
  for (const char16_t* path : {u"a", u"b/", u"\u00E7"}) {
    std::filesystem::create_directory(path);
    swap_disk_list_add(&disks, path);
  }
  // With 1 and 4 words, the last disks get none.
  for (const u32 total : {1, 4, 10}) {
    std::vector<u32> words(total);
    // Starting at 100 keeps zeros and word indices from passing as data.
    std::iota(words.begin(), words.end(), 100);
    SwapFileSet set;
    swap_set_create_and_write(heap, &set, &disks, words.data(), total);
    const std::string name = set.name;
    // The prefix and suffix make 7 characters; two for each byte of a pointer make it 23 where
    // pointers have 64 bits. The same name is used on all three disks.
    EXPECT_EQ(name.size(), 7 + 2 * sizeof(void*));
    EXPECT_TRUE(name.starts_with("vdl_") && name.ends_with(".sf"));
    // Disk i holds words [i per_disk, (i + 1) per_disk) raw, and every file has the same size.
    // Windows lets nobody look while the set holds them.
#ifndef _WIN32
    const u32 per_disk = (total + 2) / 3;
    for (u32 i = 0; i < 3; ++i) {
      // Rounding up gives 1, 2 and 4 words per disk for the three totals. With 4 words, the third
      // disk begins at min(4, 4) and ends there too, which leaves it an empty part.
      const u32 begin = std::min(total, i * per_disk), end = std::min(total, begin + per_disk);
      const std::string part(reinterpret_cast<const char*>(words.data() + begin),
                             4 * (end - begin));
      const std::string contents = read_file(folders[i] + name);
      EXPECT_EQ(contents.size(), 4 * per_disk);
      // The file may be longer than its part, and what follows the part is left unchecked.
      EXPECT_EQ(contents.substr(0, part.size()), part);
    }
#endif

    // Empty ranges are included, and so are those across disks: of 10 words, [3, 9) takes one from
    // the first disk, four from the second and one from the third.
    for (u32 first = 0; first < total; ++first) {
      for (u32 end = first; end <= total; ++end) {
        std::vector<u32> range(end - first);
        swap_set_read_range(&set, first, range.data(), range.size());
        EXPECT_EQ(range, std::vector(words.begin() + first, words.begin() + end));
      }
    }
    swap_set_destroy(&set);
    // The three folders are still there, so this counts files alone.
    EXPECT_EQ(directory.file_count(), 0u);
  }
  swap_disk_list_clear(&disks);
}

}  // namespace
}  // namespace vandrelith
