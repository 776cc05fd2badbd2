// The leaves of both Zeta(3) series against the formulas' terms around the index widths, their
// exact products over long ranges in threads, the split points, the chunk plans of a swapping run,
// a result that stays on disk only, and silent runs that agree.

#include "constants/zeta3/zeta3.h"

#include <span>

#include "constants/zeta3/zeta3_series.h"
#include "platform/build.h"
#include "runtime/swap_files.h"
#include "series_checks.h"
#include "silent_runs.h"
#include "transforms/fft/twiddles.h"

namespace vandrelith {
namespace {

Residue power(Residue x, u32 n) { return n == 0 ? 1 : x * power(x, n - 1); }

// The terms as the formulas' factorials give them, in another factoring than the leaves'.
Pqt<Residue> formula1_term(Residue k) {
  const Residue P = power(k, 5);
  return {(Residue(205) * k * k + Residue(250) * k + 77) * P,
          Residue(32) * power(Residue(2) * k + 1, 5), P};
}

Pqt<Residue> formula2_term(Residue k) {
  const Residue P = power(k, 5) * power(Residue(2) * k - 1, 3);
  Residue a = 0;
  for (const u64 c : {126392, 412708, 531578, 336367, 104000, 12463}) a = a * k + c;
  const Residue Q = Residue(24) * (Residue(3) * k + 1) * (Residue(3) * k + 2) *
                    power(Residue(4) * k + 1, 3) * power(Residue(4) * k + 3, 3);
  return {a * P, Q, P};
}

// Around the indices at which 4k + 2 and k outgrow a word (formula 1), and 9k + 3 and 2k - 1
// (formula 2).
TEST(Zeta3Series, LeavesAtEveryIndexWidth) {
  expect_leaves(ZetaFormula1{}, formula1_term, {u64{1} << 30, u64{1} << 32});
  expect_leaves(ZetaFormula2{}, formula2_term, {477'218'589, (u64{1} << 31) + 1});
}

// Over thread splits, serial halvings and balanced cuts, where each merge must get its sign right.
TEST(Zeta3Series, ProductsOfLongRangesInThreads) {
  std::vector<TermRange> ranges = {{0, by_build(4321, 1500)}};
  // Too slow for vandrelith32 under emulation, whose leaves are held to the formulas above.
  if (is_64_bit) ranges.push_back({(u64{1} << 30) - 1500, (u64{1} << 30) + 1501});
  for (const TermRange& range : ranges) {
    expect_exact_products(ZetaFormula1{}, formula1_term, range, 2, 2);
    expect_exact_products(ZetaFormula2{}, formula2_term, range, 1, 3);
  }
}

// Ranges too short for a thread are cut at their midpoint, longer ones where the two Qs balance.
TEST(Zeta3Series, SplitPoints) {
  const ExactEngine<ZetaFormula1> formula1 = {};
  const ExactEngine<ZetaFormula2> formula2 = {};
  EXPECT_EQ(formula1.split_point({100, 1099}, Stage::serial), 599u);
  EXPECT_EQ(formula2.split_point({0, 999}, Stage::serial), 499u);
  EXPECT_GT(formula1.split_point({0, 1000}, Stage::serial), 500u);
  EXPECT_GT(formula2.split_point({0, 1000}, Stage::serial), 500u);
}

// The count goes by p times the terms per word, which at this p rounds below p over the words per
// term.
TEST(Zeta3Series, TermCount) {
  EXPECT_EQ(term_count(ZetaFormula1{}, 3), 10u);
  EXPECT_EQ(term_count(ZetaFormula2{}, 3), 6u);
  EXPECT_EQ(term_count(ZetaFormula2{}, 344'229'547), 657'440'732u);
}

// A chunk that folds on disk keeps the plan where it is: its precision falling must not raise the
// level, which would sum the next, longer chunks in RAM.
TEST(Zeta3Series, DiskChunksHoldTheLevelAndTheDepth) {
  constexpr u64 p = 20'000;
  for (const u32 thread_depth : {0u, 3u}) {
    SeriesPlan ram =
        plan_chunks(ZetaFormula2{}, 1 << 20, p, thread_depth, ComputationMode::ram_only);
    EXPECT_GT(ram.rows[ram.count - 1].level, 1);
    series_plan_release(&ram);

    SeriesPlan swap = plan_chunks(ZetaFormula2{}, 1, p, thread_depth, ComputationMode::basic_swap);
    EXPECT_LT(swap.rows[swap.count - 1].precision, p / 8);
    for (const SeriesChunk& row : std::span(swap.rows, swap.count)) {
      EXPECT_TRUE(row.disk);
      EXPECT_EQ(row.level, 0);
      EXPECT_EQ(row.ram_split_depth, swap.rows[0].ram_split_depth);
    }
    series_plan_release(&swap);
  }
}

// Both operands of the last product are on disk, so the result is too, and only there: the run
// must end without touching its words in RAM.
TEST(Zeta3, SwappingLeavesTheResultOnDiskOnly) {
  if (!is_64_bit) GTEST_SKIP() << "products go to disk from 500,000 words in vandrelith32";
  const TestDirectory directory;
  SwapDiskList disks = {};
  swap_disk_list_add(&disks, u".");
  swap_disks = &disks;
  thread_levels = 1;
  constexpr u64 words = 20'000;
  u64 memory = 0;
  u64 disk = 0;
  estimate_zeta3(words, 1, 1, ComputationMode::basic_swap, &memory, &disk);
  TestHeap heap(memory + (1 << 20));
  twiddles_init(words + 100);

  BigFloat zeta3;
  output_of([&] { zeta3_az1_swap(heap, &zeta3, words, 1); });
  ASSERT_TRUE(bigint_on_disk_only(zeta3.mantissa));
  u32 top[2];
  swap_set_read_range(zeta3.mantissa.disk, zeta3.mantissa.length - 2, top, 2);
  EXPECT_EQ(top[1], 1u);
  EXPECT_EQ(top[0], 0x33ba004fu);
  bigfloat_release(&zeta3);
  twiddles_free();
  swap_disk_list_clear(&disks);
  EXPECT_EQ(directory.file_count(), 0u);
}

TEST(Zeta3, SilentRunsAgreeAndLeaveTheStatusLineAlone) {
  expect_silent_runs_agree(zeta3_az1_ram, zeta3_az2_ram, 400, 1);
}

}  // namespace
}  // namespace vandrelith
