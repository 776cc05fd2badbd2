// The settings operations below the menus: the benchmark preset, the refusals that the menus do
// not show, the names of Sqrt(n) and the address-space floor; and the run set-up's dispatch of
// records that the menus never make.

#include "frontend/settings.h"
#include "bignum/multiply.h"
#include "constants/e/e.h"
#include "constants/euler/euler.h"
#include "constants/log/log.h"
#include "constants/pi/pi.h"
#include "frontend/constant_table.h"
#include "frontend/run.h"
#include "platform/build.h"
#include "support/harness.h"
#include "transforms/fft/twiddles.h"

namespace vandrelith {
namespace {

struct Settings {
  ComputeSettings record;
  Settings() { init_settings(nullptr, &record); }
  ~Settings() { destroy_settings(&record); }
  ComputeSettings* operator->() { return &record; }
  operator ComputeSettings*() { return &record; }
};

TEST(Settings, TheBenchmarkPresetRefusesWhatItCannotRun) {
  using Preset = std::tuple<u64, u32, const char*>;
  for (const auto& [digits, k, refusal] :
       {Preset{27, 0, "# of digits is out of range"}, Preset{1'000'000, 9, "Thread Limit Exceeded"},
        Preset{1'000'000, 8, nullptr}}) {
    Settings settings;
    select_constant(nullptr, settings, ConstantId::e);
    settings->digits_per_file = one_compressed_file;
    settings->algorithm = 1;
    EXPECT_STREQ(preset_pi_benchmark(settings, digits, k), refusal);
    if (refusal != nullptr) continue;
    EXPECT_EQ(settings->constant, ConstantId::pi);
    EXPECT_EQ(settings->algorithm, 0u);
    EXPECT_EQ(settings->threading_mode, 8u);
    EXPECT_EQ(settings->words, words_for(hex_digits_for(digits)));
    EXPECT_EQ(settings->digits_per_file, one_text_file);
    EXPECT_EQ(settings->computation_mode, ComputationMode::ram_only);
  }
  // The same run for another constant: its first algorithm, whatever the record held.
  Settings settings;
  settings->algorithm = 1;
  ASSERT_EQ(preset_ram_only_run(settings, ConstantId::catalan, 1'000'000, 3), nullptr);
  EXPECT_EQ(settings->constant, ConstantId::catalan);
  EXPECT_EQ(settings->algorithm, 0u);
  EXPECT_STREQ(settings->short_name, "Catalan");
  EXPECT_EQ(settings->threading_mode, 3u);
}

// The names carry n, and a perfect square is refused; one less than a square, whose root the rule
// lifts to the next whole number, is not one. Another constant keeps its names and parameter.
TEST(Settings, TheSquareRootOperandNamesTheConstant) {
  TestHeap heap(1 << 16);
  ComputeSettings settings;
  init_settings(heap, &settings);
  EXPECT_EQ(set_sqrt_operand(&settings, 3), nullptr);
  EXPECT_EQ(settings.parameter, 0u);
  EXPECT_STREQ(settings.short_name, "Pi");

  select_constant(heap, &settings, ConstantId::sqrt);
  constexpr const char* square = "This number is a perfect square.";
  using Operand = std::tuple<u32, const char*>;
  for (const auto& [n, refusal] :
       {Operand{16, square}, Operand{65535u * 65535u, square},
        Operand{65535u * 65535u - 1, nullptr}, Operand{~u32{0}, nullptr}, Operand{2, nullptr}}) {
    EXPECT_STREQ(set_sqrt_operand(&settings, n), refusal) << n;
    EXPECT_EQ(settings.parameter, n);
  }
  EXPECT_STREQ(settings.long_name, "Square Root of 2");
  EXPECT_STREQ(settings.short_name, "Sqrt(2)");
  EXPECT_EQ(set_sqrt_operand(&settings, 4294967295u), nullptr);
  EXPECT_STREQ(settings.long_name, "Square Root of 4294967295");
  EXPECT_STREQ(settings.short_name, "Sqrt(4294967295)");
  destroy_settings(&settings);
}

TEST(Settings, SwappingNeedsFiveMillionWords) {
  Settings settings;
  ASSERT_EQ(set_decimal_digits(settings, 48'164'778), nullptr);  // 4,999,999 words
  EXPECT_STREQ(set_computation_mode(settings, ComputationMode::basic_swap),
               "Computation size is too small for swap");
  normalize_settings(settings);
  EXPECT_EQ(settings->computation_mode, ComputationMode::ram_only);

  ASSERT_EQ(set_decimal_digits(settings, 48'164'779), nullptr);  // 5,000,000 words
  EXPECT_EQ(settings->words, min_swap_words);
  EXPECT_EQ(set_computation_mode(settings, ComputationMode::basic_swap), nullptr);
  EXPECT_GT(settings->disk_needed, 0u);
}

// In vandrelith32 a mode whose heap, taken twice, does not fit 32 bits is raised and refused. Pi to
// 500,000,000 digits needs about 2.2 GB in RAM and 1 GB swapping; to 10^10 digits, neither fits.
TEST(Settings, NoModeIsKeptWhoseHeapTwiceExceedsTheAddressSpace) {
  constexpr auto ram = ComputationMode::ram_only, swap = ComputationMode::basic_swap;
  Settings settings;
  ASSERT_EQ(set_decimal_digits(settings, 500'000'000), nullptr);
  if (is_64_bit) {
    EXPECT_EQ(mode_floor(settings.record), ram);
    EXPECT_EQ(set_computation_mode(settings, ram), nullptr);
    return;
  }
  EXPECT_EQ(mode_floor(settings.record), swap);
  EXPECT_EQ(settings->computation_mode, swap);
  EXPECT_STREQ(set_computation_mode(settings, ram),
               "Insufficient address space to use current swap mode.");
  normalize_settings(settings);
  EXPECT_EQ(settings->computation_mode, swap);
  EXPECT_LT(2 * settings->memory_needed, u64{1} << 32);

  ASSERT_EQ(set_decimal_digits(settings, 10'000'000'000), nullptr);
  EXPECT_EQ(settings->computation_mode, ComputationMode::advanced_swap);
  EXPECT_EQ(select_driver(settings.record), nullptr);
}

TEST(Settings, OneBenchmarkRunWritesPiAndFreesItsHeap) {
  const TestDirectory directory;
  double seconds = -1;
  const std::string screen = output_of([&] { seconds = run_pi_benchmark_once(1000, 1); });
  EXPECT_GE(seconds, 0.0);
  EXPECT_THAT(screen, testing::StartsWith("Threads = 2\n"));
  EXPECT_THAT(screen, testing::Not(testing::HasSubstr("Memory leak detected")));
  EXPECT_EQ(read_file("Pi - Dec - Chudnovsky.txt").substr(0, 12), "3.1415926535");
}

// Each algorithm index from 2 on is the constant's third algorithm, where it has one; no mode but
// Ram Only and Basic Disk Swapping has drivers.
TEST(RunSetUp, DispatchesByConstantAlgorithmAndMode) {
  constexpr auto ram = ComputationMode::ram_only, swap = ComputationMode::basic_swap;
  using Row = std::tuple<ConstantId, u32, ComputationMode, Driver>;
  for (const auto& [id, algorithm, mode, driver] :
       {Row{ConstantId::pi, 1, swap, run_pi_ramanujan_swap}, Row{ConstantId::pi, 2, ram, nullptr},
        Row{ConstantId::zeta3, 2, ram, nullptr}, Row{ConstantId::catalan, 3, swap, nullptr},
        Row{ConstantId(6), 0, ram, nullptr}, Row{ConstantId(11), 0, ram, nullptr},
        Row{ConstantId::e, 5, ram, run_e_verify_ram},
        Row{ConstantId::log2, 5, swap, run_log2_verify_swap},
        Row{ConstantId::euler, 2, ram, run_euler_verify_ram},
        Row{ConstantId::pi, 0, ComputationMode::advanced_swap, nullptr}}) {
    ComputeSettings settings = {};
    settings.constant = id;
    settings.algorithm = algorithm;
    settings.computation_mode = mode;
    EXPECT_EQ(select_driver(settings), driver) << u32(id) << " " << algorithm;
  }
}

// A record that no driver serves is set up and returns no time. The record keeps the raised memory
// figure and the heap; the FFT tables are gone.
TEST(RunSetUp, ARecordWithoutDriverComputesNothing) {
  const TestDirectory directory;
  Settings settings;
  ASSERT_EQ(set_decimal_digits(settings, 1000), nullptr);
  settings->threading_mode = 0;
  settings->algorithm = 2;
  const u64 estimate = settings->memory_needed;
  double seconds = -1;
  const std::string screen = output_of([&] { seconds = run_computation(settings); });
  EXPECT_EQ(seconds, 0.0);
  EXPECT_EQ(settings->memory_needed, estimate + run_heap_margin);
  EXPECT_NE(settings->heap, nullptr);
  EXPECT_EQ(twiddle_tables, nullptr);
  EXPECT_EQ(thread_levels, 0u);
  EXPECT_THAT(screen, testing::StartsWith("Threads = 1\nAllocating and Reserving Memory...  \t"));
  EXPECT_THAT(screen, testing::EndsWith("Constructing FFT lookup tables...\n\n\n"));
  EXPECT_EQ(directory.file_count(), 0u);
}

// The menus keep vandrelith32's runs within its address space; a record made otherwise is stopped
// before its heap is reserved.
TEST(RunSetUp, AHeapBeyondTheAddressSpaceStopsTheRun) {
  if (is_64_bit) GTEST_SKIP() << "vandrelith64 has no such limit";
  Settings settings;
  settings->memory_needed = (u64{1} << 32) - run_heap_margin;
  EXPECT_STOP(run_computation(settings), 1,
              "\n\nError: Memory Requirement is Larger than the Address Space.\n\n");
}

}  // namespace
}  // namespace vandrelith
