// The fuzz targets' working directory, heap and failure report.

#include "harness.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "stops.h"

namespace vandrelith {

void fuzz_enter() {
  // Static, since mkdtemp writes the final name into it and the exit handler reads it after this
  // function has returned.
  static char directory[] = "/tmp/vandrelith-fuzz-XXXXXX";
  if (!mkdtemp(directory) || chdir(directory) != 0) fuzz_fail("no directory to work in");
  std::atexit([] { std::filesystem::remove_all(directory); });
  if (!std::freopen("/dev/null", "w", stdout)) fuzz_fail("no /dev/null");
}

void fuzz_write_file(const char* name, std::string_view bytes) {
  std::FILE* const file = std::fopen(name, "wb");
  // Closing is checked too, as buffered bytes may fail to reach the disk only then; empty input
  // passes with 0 written of 0.
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0) {
    fuzz_fail("cannot write the input");
  }
}

void fuzz_run(const std::function<void()>& action, const std::function<void()>& cleanup) {
  try {
    action();
  } catch (const Stopped& stop) {
    if (stop.status != 1) fuzz_fail("a stop with a status other than 1");
  }
  cleanup();
}

AllocationHeap* fuzz_heap() {
  static AllocationHeap heap;
  // The comma expression lets a static initializer call heap_create once, on the first call.
  static const bool made = (heap_create(nullptr, &heap, 4 << 20), true);
  (void)made;
  // All inputs share this heap, so a block that an earlier input's cleanup missed shows up here.
  if (heap.block_count != 0) fuzz_fail("blocks were left in the heap");
  return &heap;
}

void fuzz_fail(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  __builtin_trap();
}

}  // namespace vandrelith
