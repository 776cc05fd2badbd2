// The two series of Catalan's constant, beside the sweeps of sweep_test.cpp.

#include "constants/catalan/catalan.h"
#include <ranges>

#include "bignum/progress.h"
#include "constants/catalan/lupas.h"
#include "constants/catalan/ramanujan_series.h"
#include "series_checks.h"
#include "sweep.h"

namespace vandrelith {
namespace {

// T(k) = a(k) p(k), Q(k) = q(k) and P(k) = p(k).
Pqt<Residue> lupas_term(Residue k) {
  const Residue p = Residue(32) * k * k * k * (Residue(2) * k - 1);
  const Residue root = (Residue(4) * k + 1) * (Residue(4) * k + 3);
  return {(Residue(40) * k * k + Residue(56) * k + 19) * p, root * root, p};
}

// p(k) stops fitting two words after 2^29 - 2, and q(k) after 2^30 - 1; k itself one word at 2^32.
TEST(Lupas, ProductsAtTheIndexBoundsOfTheLeaf) {
  expect_leaves(Lupas{}, lupas_term,
                {536'870'910, 536'870'911, 1'073'741'823, 1'073'741'824, u64{1} << 32});
}

// Long enough for the threads, the serial top and its merges.
TEST(Lupas, ProductsOfThreadedRanges) {
  expect_exact_products(Lupas{}, lupas_term, {0, 5000}, 2, 2);
  expect_exact_products(Lupas{}, lupas_term, {1'073'740'000, 1'073'743'001}, 1, 3);
}

TEST(Lupas, CostModel) {
  EXPECT_EQ(term_count(Lupas{}, 6), 97u);
  EXPECT_EQ(term_count(Lupas{}, 1002), 16033u);
  EXPECT_EQ(precision_at_term(Lupas{}, 1000, 15'999), 0u);
  EXPECT_EQ(precision_at_term(Lupas{}, 1000, 16'000), 0u);
  // The first chunk of 1000 words ends where Q has grown to the 952 words still needed there.
  EXPECT_EQ(chunk_end(Lupas{}, 0, 16'001, 1000, 0), 753u);
  EXPECT_EQ(series_swap_bytes(Lupas{}, 1000), 22'580u);
}

// T(k) = P(k) l(k), Q(k), D(k) and P(k) of a step.
Tqdp<Residue> ramanujan_step(Residue k) {
  const Residue p = k * (Residue(2) * k - 1);
  const Residue root = (Residue(4) * k + 1) * (Residue(4) * k + 3);
  return {(Residue(40) * k * k + Residue(54) * k + 19) * p,
          Residue(2) * (Residue(4) * k - 3) * (Residue(4) * k - 1), root * root, p};
}

// Against the definition, one step at a time: T / (Q D) = sum of R(k) l(k) / D(k), where R is the
// product of P / Q over the range's steps up to k.
void expect_ramanujan_products(const TermRange& range, u32 depth = 0, u32 thread_depth = 0) {
  Tqdp<Residue> expected = {0, 1, 1, 1};
  auto& [T, Q, D, P] = expected;
  for (u64 k = range.start + 1; k <= range.end; ++k) {
    const auto [t, q, d, p] = ramanujan_step(k);
    expected = {T * q * d + P * D * t, Q * q, D * d, P * p};
  }
  TestHeap heap((1 << 18) + 4000 * range.terms());
  Tqdp<ShiftedInt> products =
      sum_ram(heap, ExactEngine<CatalanRamanujan>{}, range, depth, thread_depth);
  for (usize i = 0; i < products.size(); ++i) {
    EXPECT_EQ(residue_of(products[i]).value, expected[i].value)
        << "TQDP"[i] << " of (" << range.start << ", " << range.end << "]";
    shiftedint_release(&products[i]);
  }
}

// Below 2^29 every factor and product of a step fits 64 bits; k itself one word up to 2^32.
TEST(CatalanRamanujan, ProductsAtTheIndexBoundsOfTheLeaf) {
  EXPECT_EQ(CatalanRamanujan::leaf(1)[0].words[0], 113u);
  for (u64 terms = 1; terms <= 9; ++terms) {
    for (const u64 start : {u64{0}, u64{1}, (u64{1} << 29) - terms, (u64{1} << 29) - terms / 2,
                            u64{1} << 29, (u64{1} << 32) - terms / 2, u64{1} << 44}) {
      expect_ramanujan_products({start, start + terms});
    }
  }
}

TEST(CatalanRamanujan, ProductsOfThreadedRanges) {
  expect_ramanujan_products({0, 5000}, 2, 2);
  expect_ramanujan_products({(u64{1} << 29) - 1500, (u64{1} << 29) + 1501}, 1, 3);
}

// The first rows of the plan, and the first merge that the estimate measures by the Lupas series.
TEST(CatalanRamanujan, CostModel) {
  EXPECT_EQ(term_count(CatalanRamanujan{}, 12), 97u);
  EXPECT_EQ(term_count(CatalanRamanujan{}, 1000), 8001u);
  EXPECT_EQ(precision_at_term(CatalanRamanujan{}, 1000, 7999), 0u);
  SeriesPlan plan =
      plan_chunks(CatalanRamanujan{}, u64{1} << 30, 1000, 0, ComputationMode::ram_only);
  ASSERT_GE(plan.count, 3u);
  for (u64 i = 0; i < 3; ++i) {
    const SeriesChunk& row = plan.rows[i];
    const std::array<u64, 3> expected[] = {{0, 512, 1000}, {512, 918, 936}, {918, 1283, 885}};
    EXPECT_THAT((std::array<u64, 3>{row.start, row.end, row.precision}),
                testing::ElementsAreArray(expected[i]));
    EXPECT_EQ(row.level, 0u);
    EXPECT_EQ(row.ram_split_depth, 1u);
  }
  series_plan_release(&plan);
  EXPECT_EQ(catalan_ramanujan_swap_bytes(1000), 28'684u);
}

// A chunk that joins the running sum on disk keeps the next one at its depth and level: its share
// of the heap does not grow as the precision falls.
TEST(CatalanRamanujan, ChunksOnDiskKeepTheirDepthAndLevel) {
  SeriesPlan plan =
      plan_chunks(CatalanRamanujan{}, u64{64} << 20, 10'000'000, 3, ComputationMode::basic_swap);
  u64 on_disk = 0;
  for (u64 i = 0; i + 1 < plan.count; ++i) {
    const SeriesChunk& row = plan.rows[i];
    const SeriesChunk& next = plan.rows[i + 1];
    EXPECT_EQ(next.start, row.end);
    if (!row.disk) continue;
    ++on_disk;
    EXPECT_EQ(next.level, row.level) << "after row " << i;
    EXPECT_EQ(next.ram_split_depth, row.ram_split_depth) << "after row " << i;
  }
  EXPECT_GT(on_disk, 0u);
  EXPECT_EQ(plan.rows[plan.count - 1].end, term_count(CatalanRamanujan{}, 10'000'000));
  series_plan_release(&plan);
}

// G = 0.ea7cb89f 409ae845 215822e3 ... in hexadecimal. The stress test runs the Ram Only forms
// silently, in two threads at once.
TEST(Catalan, SilentRunsGiveTheFirstWords) {
  for (const auto compute : {catalan_lupas_ram, catalan_ramanujan_ram}) {
    for (const u64 words : {4, 40}) {
      TestHeap heap(1 << 20);
      BigFloat g;
      progress_line.start = 12345;
      EXPECT_EQ(output_of([&] { compute(heap, &g, words, 1, false); }), "");
      EXPECT_EQ(progress_line.start, 12345);
      ASSERT_EQ(bigfloat_top(g), 0);
      const u32* top = g.mantissa.words + g.mantissa.length;
      EXPECT_THAT(std::vector<u32>(top - 3, top),
                  testing::ElementsAre(0x215822e3, 0x409ae845, 0xea7cb89f))
          << words << " words";
      bigfloat_release(&g);
    }
  }
}

// 1000 digits are 105 words, worked at 107: 1713 Lupas terms, and 857 steps of two terms each.
TEST(Catalan, ScreensOfBothFormulas) {
  expect_in_order(
      expect_run(swept_algorithm("catalan_lupas"), {1000}).screen,
      {"Compute: Catalan's Constant\n\n", "Mode: Ram Only\n\n",
       "Computing: Catalan's Constant\n\nAlgorithm: Lupas Formula\n\n",
       "Summing Series:  1,713 terms\n", "Finalizing...", "\rMultiplying...  \t( 1,031 )",
       "\rTime:    ", " hours )\n\nCatalan's Constant Time: ",
       " hours )\n\nWriting Hexadecimal Digits:"});
  // 2 + sqrt 3 is squared until twice its words reach the 107: ten times, to 61 words.
  const std::string screen =
      expect_run(swept_algorithm("catalan_ramanujan"), {1000, 0, ComputationMode::basic_swap})
          .screen;
  EXPECT_EQ(std::ranges::distance(std::views::split(screen, std::string_view("\rScaling: "))), 11);
  expect_in_order(screen, {"Compute: Catalan's Constant\n\n",
                           "Mode: Basic Disk Swapping\n\n",
                           "Computing: Catalan's Constant\n\nAlgorithm: Ramanujan's Formula\n\n",
                           "Summing Series:  1,714 terms\n",
                           "Finalizing...",
                           "\rMultiplying...  \t( 1,031 )",
                           "\rTime:    ",
                           " hours )\n\nComputing: Pi\n\nAlgorithm: Chudnovsky Formula\n\n",
                           "\nCompute Pi Time: ",
                           " hours )\n\nComputing: 2 + sqrt(3)\n",
                           "\rTime:    ",
                           "\r\nComputing: Log-Term\n",
                           "\rScaling: ",
                           "Finish Scaling...",
                           "Starting AGM...",
                           "AGM Iteration:  ",
                           "\rMultiplying...  \t( 1,031 )",
                           "\rTime:    ",
                           " hours )\n\nPi & Log-Term Time: ",
                           " hours )\n\n\nCatalan's Constant Time: ",
                           " hours )\n\nWriting Hexadecimal Digits:"});
}

}  // namespace
}  // namespace vandrelith
