// The runtime on a system that is out of disk space, out of threads, or slow to transfer.

#include <pthread.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <numeric>

#include "runtime/fork_join.h"
#include "runtime/output_file.h"
#include "runtime/swap_files.h"
#include "support/harness.h"

namespace {
// The wrappers below read these two switches, which outlive a test, so a test that changes one
// sets it back. The largest size_t means no limit.
bool out_of_threads = false;
size_t largest_transfer = ~size_t{0};
}  // namespace

extern "C" {
// Under the linker's --wrap option, calls to these three functions go to the __wrap_ names, and
// the __real_ names reach the originals. C linkage keeps the names unmangled.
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

// fork_join keeps lent threads for later splits, so the warning depends on no idle one being left
// from an earlier test in this process.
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
  // st_blocks counts units of 512 bytes. A sparse file of 1,000,000 words would have the length
  // but not the blocks.
  EXPECT_GE(status.st_blocks * 512, 4'000'000);

  // The 400 bytes need eleven transfers, ten of 37 and one of 30, and as 37 is no multiple of 4,
  // most end inside a word.
  largest_transfer = 37;
  swap_set_write_prefix(&set, words.data(), words.size());
  swap_set_read_prefix(&set, back.data(), back.size());
  largest_transfer = ~size_t{0};
  EXPECT_EQ(back, words);
  swap_set_destroy(&set);
}

void write_to(const char16_t* path, usize bytes) {
  TestHeap heap(1000);
  OutputFile file;
  output_file_open(heap, &file, path);
  output_file_write(&file, std::string(bytes, '3'));
  output_file_close(&file);
}

// Lowers the hard limit too, which an ordinary user cannot raise again, so this belongs in a
// process about to end. A write past the limit raises SIGXFSZ, which kills unless ignored or
// handled.
void limit_file_size(rlim_t bytes) {
  const rlimit limit = {bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(Faults, AFullDiskStopsTheProgram) {
  const TestDirectory directory;
  EXPECT_STOP(write_to(u"/dev/full", 1000), 1,
              "\nOutput File Error: Error writing to output file.\n\n"
              "Are you sure you have enough disk space?\n\nWindows Error Code: 112    ");
  EXPECT_STOP(write_to(u"/dev/full", 1), 1, "Windows Error Code: 112    ");

  const std::vector<u32> words(10'000);
  SwapFileSet set;
  EXPECT_STOP((limit_file_size(4096), swap_set_create(nullptr, &set, nullptr, words.size())), 1,
              "\nSwap File Error: Unable to allocate swap file.\n\nWindows Error Code: 223");
  swap_set_create(nullptr, &set, nullptr, 2 * words.size());
  EXPECT_STOP((limit_file_size(4096), swap_set_write_prefix(&set, words.data(), words.size())), 1,
              "Swap File Error: Error writing to swap file.\n\nWindows Error Code: 223");
  // With the file emptied behind the set's back, a read gives 0 bytes. That has to count as an
  // error, or continuing a partial read would never end.
  std::filesystem::resize_file(set.name, 0);
  u32 word;
  EXPECT_STOP(swap_set_read_prefix(&set, &word, 1), 1, "Error reading from swap file.");
  swap_set_destroy(&set);
}

// Mounts a file system of 64 KiB on the directory, in a mount namespace of this process's own. An
// ordinary user gets the right to do so in a user namespace. False where neither is allowed.
bool mount_small_disk(const char* directory) {
  if (unshare(CLONE_NEWNS) != 0) {
    // A map line holds the first ID inside, the first ID outside and the count: user 1000 writes
    // "0 1000 1". The IDs are read before unshare, because after it they show as the overflow ID
    // until mapped.
    const std::string user = "0 " + std::to_string(getuid()) + " 1";
    const std::string group = "0 " + std::to_string(getgid()) + " 1";
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // The kernel lets an ordinary user write gid_map only after setgroups is denied.
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << user;
    std::ofstream("/proc/self/gid_map") << group;
  }
  // Propagation is made private first, or the new mount could spread to the namespace this one was
  // copied from.
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("small", directory, "tmpfs", 0, "size=64k") == 0;
}

bool can_mount_small_disk(const char* directory) {
  const pid_t child = fork();
  // The trial runs in a child, whose namespaces and mount end with it. _Exit leaves out the exit
  // handlers and buffers copied from the parent.
  if (child == 0) std::_Exit(mount_small_disk(directory) ? 0 : 1);
  int status = -1;
  return waitpid(child, &status, 0) == child && status == 0;
}

TEST(Faults, AFullFileSystemStopsTheProgram) {
  const TestDirectory directory;
  std::filesystem::create_directory("small");
  if (!can_mount_small_disk("small")) GTEST_SKIP() << "this user may not mount a file system";

  EXPECT_STOP((mount_small_disk("small"), write_to(u"small/out", 100'000)), 1,
              "\nOutput File Error: Error writing to output file.\n\n"
              "Are you sure you have enough disk space?\n\nWindows Error Code: 112    ");
  SwapDiskList disks{};
  swap_disk_list_add(&disks, u"small");
  SwapFileSet set;
  // 100,000 words are 400,000 bytes on a disk of 65,536, so reserving the space already fails.
  EXPECT_STOP((mount_small_disk("small"), swap_set_create(nullptr, &set, &disks, 100'000)), 1,
              "\nSwap File Error: Unable to allocate swap file.\n\nWindows Error Code: 112    ");
  swap_disk_list_clear(&disks);
}

}  // namespace
}  // namespace vandrelith
