// The settings operations that no menu reaches yet: the benchmark preset and the refusals that the
// menus do not show.

#include "frontend/settings.h"
#include "frontend/run.h"
#include "support/harness.h"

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

TEST(Settings, OneBenchmarkRunWritesPiAndFreesItsHeap) {
  const TestDirectory directory;
  double seconds = -1;
  const std::string screen = output_of([&] { seconds = run_pi_benchmark_once(1000, 1); });
  EXPECT_GE(seconds, 0.0);
  EXPECT_THAT(screen, testing::StartsWith("Threads = 2\n"));
  EXPECT_THAT(screen, testing::Not(testing::HasSubstr("Memory leak detected")));
  EXPECT_EQ(read_file("Pi - Dec - Chudnovsky.txt").substr(0, 12), "3.1415926535");
}

}  // namespace
}  // namespace vandrelith
