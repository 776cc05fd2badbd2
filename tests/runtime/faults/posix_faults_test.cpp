// The runtime on a system that is out of disk space, out of threads, or slow to transfer.

#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <numeric>

#include "runtime/fork_join.h"
#include "runtime/output_file.h"
#include "runtime/swap_files.h"
#include "support/harness.h"

namespace {
bool out_of_threads = false;
size_t largest_transfer = ~size_t{0};
}  // namespace

extern "C" {
decltype(pthread_create) __real_pthread_create;
decltype(read) __real_read;
decltype(write) __real_write;

int __wrap_pthread_create(pthread_t* id, const pthread_attr_t* attributes, void* (*routine)(void*),
                          void* argument) {
  return out_of_threads ? EAGAIN : __real_pthread_create(id, attributes, routine, argument);
}
ssize_t __wrap_read(int descriptor, void* data, size_t bytes) {
  return __real_read(descriptor, data, std::min(bytes, largest_transfer));
}
ssize_t __wrap_write(int descriptor, const void* data, size_t bytes) {
  return __real_write(descriptor, data, std::min(bytes, largest_transfer));
}
}

namespace vandrelith {
namespace {

TEST(Faults, WithoutAThreadTheCallerDoesBothHalves) {
  std::string order;
  out_of_threads = true;
  EXPECT_EQ(output_of([&] { fork_join([&] { order += 'l'; }, [&] { order += 'u'; }); }),
            "Warning: Unable to create thread.\n");
  out_of_threads = false;
  EXPECT_EQ(order, "lu");
}

TEST(Faults, PartialTransfersAreContinuedInReservedSpace) {
  const TestDirectory directory;
  std::vector<u32> words(100), back(100);
  std::iota(words.begin(), words.end(), 0xfeed0000);
  SwapFileSet set;
  swap_set_create(nullptr, &set, nullptr, 1'000'000);
  struct stat status;
  ASSERT_EQ(stat(set.name, &status), 0);
  EXPECT_GE(status.st_blocks * 512, 4'000'000);

  largest_transfer = 37;
  swap_set_write_prefix(&set, words.data(), words.size());
  swap_set_read_prefix(&set, back.data(), back.size());
  largest_transfer = ~size_t{0};
  EXPECT_EQ(back, words);
  swap_set_destroy(&set);
}

void write_to_full_disk(usize bytes) {
  TestHeap heap(1000);
  OutputFile file;
  output_file_open(heap, &file, u"/dev/full");
  output_file_write(&file, std::string(bytes, '3'));
  output_file_close(&file);
}

void limit_file_size(rlim_t bytes) {
  const rlimit limit = {bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(Faults, AFullDiskStopsTheProgram) {
  const TestDirectory directory;
  EXPECT_STOP(write_to_full_disk(1000), 1,
              "\nOutput File Error: Error writing to output file.\n\n"
              "Are you sure you have enough disk space?\n\nWindows Error Code: 112    ");
  EXPECT_STOP(write_to_full_disk(1), 1, "Windows Error Code: 112    ");

  const std::vector<u32> words(10'000);
  SwapFileSet set;
  EXPECT_STOP((limit_file_size(4096), swap_set_create(nullptr, &set, nullptr, words.size())), 1,
              "\nSwap File Error: Unable to allocate swap file.\n\nWindows Error Code: 223");
  swap_set_create(nullptr, &set, nullptr, 2 * words.size());
  EXPECT_STOP((limit_file_size(4096), swap_set_write_prefix(&set, words.data(), words.size())), 1,
              "Swap File Error: Error writing to swap file.\n\nWindows Error Code: 223");
  std::filesystem::resize_file(set.name, 0);
  u32 word;
  EXPECT_STOP(swap_set_read_prefix(&set, &word, 1), 1, "Error reading from swap file.");
  swap_set_destroy(&set);
}

}  // namespace
}  // namespace vandrelith
