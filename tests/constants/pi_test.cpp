// The two series of Pi, their plans and their screens. The sweeps prove the digits.

#include "constants/pi/pi.h"

#include <span>

#include "constants/pi/pi_series.h"
#include "platform/build.h"
#include "runtime/console.h"
#include "series_checks.h"
#include "sweep.h"

namespace vandrelith {
namespace {

using enum ComputationMode;

Pqt<Residue> chudnovsky_term(Residue k) {
  const Residue p = (k * 2 - 1) * (k * 6 - 1) * (k * 6 - 5);
  return {p * (k * 545140134 + 13591409), k * k * k * 10939058860032000, p};
}

Pqt<Residue> ramanujan_term(Residue k) {
  const Residue p = (k * 2 - 1) * (k * 4 - 1) * (k * 4 - 3);
  return {p * (k * 26390 + 1103), k * k * k * 3073907232, p};
}

// Where 6k - 1, k^3 and 4k - 1 outgrow 32 or 64 bits.
TEST(PiSeries, LeavesAcrossEveryWordBoundary) {
  expect_leaves(Chudnovsky{}, chudnovsky_term, {715'827'882, 715'827'883, 2'642'245, 2'642'246});
  expect_leaves(Ramanujan{}, ramanujan_term, {u64{1} << 30, (u64{1} << 30) + 1, 2'642'245});
}

// Long enough for the balanced split, the threads and the serial halvings of a chunk's top, and
// for an odd left half at every level of the alternating series.
TEST(PiSeries, ExactProductsOfLongRangesThreadedAndHalved) {
  for (const TermRange range : {TermRange{0, by_build<u64>(2'500, 1'000)},
                                TermRange{1, by_build<u64>(3'001, 1'002)}, TermRange{7, 1'106}}) {
    expect_exact_products(Chudnovsky{}, chudnovsky_term, range, 2, 2);
    expect_exact_products(Ramanujan{}, ramanujan_term, range, 1, 3);
  }
}

// Both engines, and the truncated one with and without P, must give the same sum of a range.
TEST(PiSeries, TruncatedProductsAgreeWithTheExactOnes) {
  constexpr u64 p = 400;
  const TermRange range = {0, 250};
  TestHeap heap(1 << 22);
  const FloatEngine<Chudnovsky> engine = {{Chudnovsky{}}, p};
  auto exact = engine.from_exact(split_serial(heap, engine.exact, range), range);
  for (const bool last : {false, true}) {
    auto truncated = split_serial(heap, engine, {range.start, range.end, last});
    EXPECT_EQ(bigfloat_is_zero(truncated[2]), last);
    for (BigFloat* x : {&exact[0], &exact[1]}) bigfloat_normalize(heap, x);
    // T/Q of both, to p words: T Q' - T' Q must vanish to that precision.
    BigFloat a, b;
    bigfloat_mul(heap, &exact[0], &truncated[1], &a, p, 0);
    bigfloat_mul(heap, &truncated[0], &exact[1], &b, p, 0);
    bigfloat_negate(&b);
    BigFloat difference;
    bigfloat_add(heap, &a, &b, &difference, p);
    EXPECT_TRUE(bigfloat_is_zero(difference) ||
                bigfloat_top(difference) + i64(p) - 3 < bigfloat_top(a))
        << "the sums differ in their top words";
    bigfloat_release(&a, &b);
    bigfloat_release(&difference);
    for (BigFloat& x : truncated) bigfloat_release(&x);
  }
  EXPECT_FALSE(bigfloat_is_zero(exact[0]) || exact[0].sign) << "term 1 is negative";
  for (BigFloat& x : exact) bigfloat_release(&x);
}

TEST(PiSeries, CostModel) {
  EXPECT_EQ(term_count(Chudnovsky{}, 100), 68u);
  EXPECT_EQ(term_count(Ramanujan{}, 107), 130u);
  // Where p times the terms per word and p over the words per term fall on either side of a whole
  // number.
  EXPECT_EQ(term_count(Chudnovsky{}, 291'841'669), 198'235'015u);
  EXPECT_EQ(term_count(Ramanujan{}, 602'652'955), 727'253'626u);
  EXPECT_EQ(precision_at_term(Chudnovsky{}, 100, 67), 1u);
  EXPECT_EQ(precision_at_term(Chudnovsky{}, 100, 68), 0u);
  EXPECT_EQ(precision_at_term(Chudnovsky{}, ~u64{0}, 1), unlimited_precision);
  EXPECT_EQ(precision_at_term(Chudnovsky{}, u64{1} << 62, 0),
            by_build(u64{1} << 62, unlimited_precision));
  EXPECT_EQ(series_split_point(Chudnovsky{}, 5, 6), 6u);
  for (const u64 p : {u64{2}, u64{100}, u64{1'000'000}}) {
    const u64 terms = term_count(Chudnovsky{}, p);
    EXPECT_LT(chunk_end(Chudnovsky{}, 0, terms, p, 0), terms);
    for (const u32 k : {0u, 3u}) {
      EXPECT_GE(series_ram_bytes(Chudnovsky{}, p, k), 12 * p);
      EXPECT_GE(series_ram_bytes(Ramanujan{}, p, k), 12 * p);
    }
    EXPECT_GE(series_swap_bytes(Ramanujan{}, p), 12 * p);
  }
}

// The rows tile the terms, the first is exact and at full precision, each later one is shorter in
// precision and no lower in level, and a swapping plan halves to fit its free space.
TEST(PiSeries, PlansTileTheTermsAndFitTheFreeSpace) {
  struct Case {
    u64 p;
    u32 thread_depth;
    ComputationMode mode;
    u64 free_bytes;
    u32 first_ram_depth;
  };
  for (const Case c :
       {Case{1'000, 0, ram_only, 0, 1}, Case{60'000, 0, ram_only, 0, by_build(2u, 1u)},
        Case{200'000, 4, ram_only, 0, by_build(2u, 1u)},
        Case{2'000'000, 0, ram_only, 0, by_build(1u, 2u)},
        Case{5'000'000, 0, basic_swap, 1 << 20, 1},
        Case{5'000'000, 0, basic_swap, u64{1} << 40, 1}}) {
    SCOPED_TRACE(c.p);
    SeriesPlan plan = plan_chunks(Chudnovsky{}, c.free_bytes, c.p, c.thread_depth, c.mode);
    ASSERT_GE(plan.count, 2u);
    EXPECT_EQ(plan.end, term_count(Chudnovsky{}, c.p));
    EXPECT_EQ(plan.rows[0].precision, c.p);
    EXPECT_EQ(plan.rows[0].ram_split_depth, c.first_ram_depth);
    u64 start = 0;
    for (const SeriesChunk& row : std::span(plan.rows, plan.count)) {
      EXPECT_EQ(row.start, start);
      EXPECT_GT(row.end, row.start);
      EXPECT_EQ(row.precision, precision_at_term(Chudnovsky{}, c.p, row.start));
      if (row.level == 0 && c.mode == basic_swap) {
        const u64 bytes = chunk_bytes(Chudnovsky{}, row.precision, row.start, row.end, 0);
        EXPECT_LE(bytes >> row.swap_split_depth, c.free_bytes);
        EXPECT_TRUE(row.swap_split_depth == 0 ||
                    (bytes >> (row.swap_split_depth - 1)) > c.free_bytes);
        EXPECT_EQ(row.disk, 2 * (bytes >> row.swap_split_depth) > c.free_bytes);
      } else {
        EXPECT_EQ(row.swap_split_depth + u32(row.disk), 0u);
      }
      if (&row != plan.rows) {
        EXPECT_GE(row.level, (&row)[-1].level);
      }
      start = row.end;
    }
    EXPECT_EQ(start, plan.end);
    EXPECT_GT(plan.rows[plan.count - 1].level, 0u);
    series_plan_release(&plan);
  }
}

TEST(PiDrivers, Screens) {
  struct Case {
    std::string_view row;
    ComputationMode mode;
    std::string_view algorithm;
    std::string_view terms;
  };
  for (const Case c : {Case{"pi_chudnovsky", ram_only, "Chudnovsky Formula", "73"},
                       Case{"pi_ramanujan", basic_swap, "Ramanujan's Formula", "130"}}) {
    const std::string screen =
        expect_reference_run(swept_algorithm(c.row), {1000, 0, c.mode}).screen;
    const std::string mode = c.mode == ram_only ? "Ram Only" : "Basic Disk Swapping";
    EXPECT_THAT(screen, testing::StartsWith("Compute: Pi\n\n"
                                            "Decimal Digits    :   1,000\n"
                                            "Hexadecimal Digits:   831\n\n"
                                            "Mode: " +
                                            mode +
                                            "\n\n\n"
                                            "Begin Computation:\n\n"
                                            "Computing: Pi\n\n"
                                            "Algorithm: " +
                                            std::string(c.algorithm) +
                                            "\n\n"
                                            "Summing Series:  " +
                                            std::string(c.terms) + " terms\n"));
    expect_in_order(
        screen, {"\rFinalizing...", "\rMultiplying...  \t( 1,031 )", "Time:    ", "\rInvSqrt...\n",
                 "Time:    ", "\rFinal Multiply...\n", "Time:    ", "\nCompute Pi Time: ",
                 " hours )\n\nWriting Hexadecimal Digits:", "Constructing Base Conversion Table:\n",
                 "\n\nTotal Computation Time:  ", "\nTotal Time (including writing digits):  "});
  }
}

// Without a heap the series stops before its "Summing Series:  " line.
TEST(PiCompute, StopsWithoutAHeapBeforeTheTermCount) {
  BigFloat pi;
  EXPECT_STOP(pi_ramanujan_swap(nullptr, &pi, 100, 0), 1,
              "Algorithm: Ramanujan's Formula\n\n\n\nAllocation Heap required for this function.");
}

// As the stress test calls them: nothing on the screen, and Pi all the same.
TEST(PiCompute, SilentWhenAsked) {
  constexpr u64 words = by_build(3'000, 300);
  constexpr u32 k = 2;
  using Compute = std::pair<RamCompute, u32>;
  for (const auto& [compute, algorithm] :
       {Compute{pi_chudnovsky_ram, 0}, Compute{pi_ramanujan_ram, 1}}) {
    u64 memory = 0;
    u64 disk = 0;
    estimate_pi(words, k, algorithm, ram_only, &memory, &disk);
    TestHeap heap(memory + heap_margin);
    BigFloat pi;
    EXPECT_EQ(output_of([&] { compute(heap, &pi, words, k, false); }), "");
    const BigInt& m = pi.mantissa;
    ASSERT_GE(m.length, words);
    EXPECT_EQ(bigfloat_top(pi), 1);
    EXPECT_THAT(std::vector<u32>(m.words + m.length - 4, m.words + m.length),
                testing::ElementsAre(0x13198A2Eu, 0x85A308D3u, 0x243F6A88u, 3u));
    bigfloat_release(&pi);
  }
}

// Prints the time of each run beside its digits.
void print_times(const SweptResult& result) {
  const usize at = result.screen.find("Total Computation Time:");
  if (at == std::string::npos) return;
  const usize end = result.screen.find(" hours )", result.screen.find("Total Time", at));
  print(result.screen.substr(at, end + 9 - at) + "\n");
}

TEST(ChudnovskyLong, TenMillionDigitsOnOneAndEightThreads) {
  for (const u32 k : {0u, 3u}) {
    print_times(expect_reference_run(swept_algorithm("pi_chudnovsky"), {10'000'000, k}));
  }
}

// The long series, at the size the menus offer first, in both modes and with two swap disks.
struct PiLong : testing::TestWithParam<std::tuple<std::string_view, ComputationMode>> {};

TEST_P(PiLong, FiftyMillionDigits) {
  const auto [row, mode] = GetParam();
  print_times(expect_reference_run(swept_algorithm(row), {50'000'000, 3, mode}));
}

const auto run_name = [](const auto& info) {
  const std::string_view mode = std::get<1>(info.param) == ram_only ? "_in_ram" : "_swapping";
  return std::string(std::get<0>(info.param)).append(mode);
};
INSTANTIATE_TEST_SUITE_P(, PiLong,
                         testing::Combine(testing::Values("pi_chudnovsky", "pi_ramanujan"),
                                          testing::Values(ram_only, basic_swap)),
                         run_name);

}  // namespace
}  // namespace vandrelith
