// Runs each driver in a child process on a heap of its estimate and checks what it leaves behind.

#include "sweep.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bignum/ecc.h"
#include "bignum/multiply.h"
#include "support/reference_digits.h"
#include "transforms/fft/twiddles.h"

namespace vandrelith {
namespace {

constexpr const char* screen_file = "screen";

std::string describe(const SweptAlgorithm& row, const SweptRun& run) {
  return row.name + ", " + std::to_string(run.digits) + " digits, k = " + std::to_string(run.k) +
         (run.mode == ComputationMode::ram_only ? ", in RAM" : ", swapping");
}

// Sets process-wide state, such as swap_disks pointing at a local list, and does not put it back,
// so call it only in a child that exits right afterwards.
void run_here(const SweptAlgorithm& row, const SweptRun& run, u64 heap_bytes) {
  SwapDiskList disks = {};
  for (const char16_t* disk : {u"disk0", u"disk1"}) {
    std::filesystem::create_directory(disk);
    swap_disk_list_add(&disks, disk);
  }
  TestHeap heap(heap_bytes);
  ComputeSettings settings = {};
  settings.decimal_digits = run.digits;
  // The same conversions as in estimated_heap, so the estimate and the run speak of the same
  // number of words.
  settings.hex_digits = hex_digits_for(run.digits);
  settings.words = words_for(settings.hex_digits);
  settings.threading_mode = run.k;
  settings.computation_mode = run.mode;
  settings.algorithm = row.algorithm_number;
  settings.parameter = row.parameter ? row.parameter(settings.hex_digits) : 0;
  settings.heap = heap;

  thread_levels = run.k;
  swap_disks = &disks;
  ecc_error_count = ecc_disabled;  // a false alarm must not pass as a corrected error
  twiddles_init(settings.words + 100);
  (run.mode == ComputationMode::ram_only ? row.ram : row.swap)(&settings);
  twiddles_free();
  swap_disk_list_clear(&disks);
}

// In the current directory. True unless the program stopped.
bool run_in_child(const SweptAlgorithm& row, const SweptRun& run, u64 heap_bytes) {
  // A child inherits unflushed output and would write it a second time.
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    if (!std::freopen(screen_file, "w", stdout)) std::abort();
    set_input("");
    run_here(row, run, heap_bytes);
    // Exits instead of returning, or the child would go on with the parent's tests. The exit also
    // flushes the screen to its file.
    std::exit(0);
  }
  int status = -1;
  // A status of 0 means a normal exit with code 0; an abort, another signal or a nonzero code all
  // count as stopped.
  return waitpid(child, &status, 0) == child && status == 0;
}

std::string read_digits(const SweptAlgorithm& row, std::string_view base) {
  const auto read = [&](std::string_view algorithm) {
    return read_file(std::string(row.constant).append(base).append(algorithm).append(".txt"));
  };
  if (row.algorithm != both_results) return read(row.algorithm);
  std::string computation = read("Computation");
  // Compared outside the macro, so a mismatch does not print both texts in full.
  EXPECT_TRUE(computation == read("Verification")) << "the two results differ";
  return computation;
}

// The file must be cut, not rounded: with 3 digits, "3.14159" demands the 5 characters "3.141".
void expect_prefix(std::string_view file, std::string_view longer, u64 digits) {
  EXPECT_EQ(file.size(), longer.find('.') + 1 + digits);
  EXPECT_EQ(usize(std::ranges::mismatch(file, longer).in1 - file.begin()), file.size())
      << "that is where the first wrong character is";
}

}  // namespace

SweptAlgorithm swept_algorithm(std::string_view name) {
  const std::vector<SweptAlgorithm> rows = swept_algorithms();
  // An unknown name gives the index one past the end, for which at() throws.
  return rows.at(std::ranges::find(rows, name, &SweptAlgorithm::name) - rows.begin());
}

u64 estimated_heap(const SweptAlgorithm& row, const SweptRun& run) {
  u64 memory = 0;
  u64 disk = 0;
  row.estimate(words_for(hex_digits_for(run.digits)), run.k, row.algorithm_number, run.mode,
               &memory, &disk);
  return memory;
}

// Bisects between a size that failed, at first 0, and one that is enough, until they lie within 1
// percent. The first upper bound, four times the estimate with its margin, is taken as enough
// without a run. Each step is a whole computation, so this is slow and serves only to word a
// failure.
u64 least_heap(const SweptAlgorithm& row, const SweptRun& run) {
  u64 too_small = 0;
  u64 enough = 4 * (estimated_heap(row, run) + heap_margin);
  while (enough - too_small > enough / 100) {
    // A new directory for each try, so no files of the previous one are in the way.
    const TestDirectory directory;
    const u64 bytes = (too_small + enough) / 2;
    (run_in_child(row, run, bytes) ? enough : too_small) = bytes;
  }
  return enough;
}

SweptResult expect_run(const SweptAlgorithm& row, const SweptRun& run) {
  SCOPED_TRACE(describe(row, run));
  const TestDirectory directory;
  const u64 estimate = estimated_heap(row, run);
  const bool finished = run_in_child(row, run, estimate + run.margin);
  // Read before least_heap, whose runs write screens of their own.
  const std::string screen = read_file(screen_file);
  if (!finished) {
    if (screen.find("Memory Allocation Failure.") == std::string::npos) {
      ADD_FAILURE() << screen;
    } else {
      ADD_FAILURE() << "needs " << least_heap(row, run) << " bytes; the estimate is " << estimate;
    }
    // The empty screen tells the callers that the failure is already reported and there are no
    // digits to check.
    return {};
  }
  EXPECT_THAT(screen, testing::Not(testing::HasSubstr("Memory leak detected")));
  // The screen and one decimal and one hexadecimal file make 3; a run with both results writes two
  // of each, which makes 5.
  EXPECT_EQ(directory.file_count(), row.algorithm == both_results ? 5u : 3u) << "stray files";
  return {screen, read_digits(row, " - Dec - "), read_digits(row, " - Hex - ")};
}

SweptResult expect_reference_run(const SweptAlgorithm& row, const SweptRun& run) {
  SweptResult result = expect_run(row, run);
  if (result.screen.empty()) return result;
  SCOPED_TRACE(describe(row, run));
  expect_reference_digits(reference_digits(row.reference, run.digits), result.decimal, result.hex);
  return result;
}

// Needs no reference digits, but longer must come from a run of the same constant with at least as
// many digits.
void expect_prefix_run(const SweptAlgorithm& row, const SweptRun& run, const SweptResult& longer) {
  const SweptResult result = expect_run(row, run);
  if (result.screen.empty()) return;
  SCOPED_TRACE(describe(row, run));
  expect_prefix(result.decimal, longer.decimal, run.digits);
  expect_prefix(result.hex, longer.hex, hex_digits_for(run.digits));
}

}  // namespace vandrelith
