// The logarithms' screens, and their silent formulas against each other.

#include "constants/log/log.h"

#include "sweep.h"

namespace vandrelith {
namespace {

// The first lines of a run, its ArcCoths in the order computed, and the line of its time.
struct Screen {
  std::string_view row;
  std::string_view heading;
  std::vector<u32> arccoths;
  // Empty for the two verify rows, whose branch of the test does not read it.
  std::string_view time_label;
};

TEST(Log, ScreensNameTheFormulaAndItsArcCoths) {
  // The first four rows pair by index with the texts in algorithms, so the verify rows, which have
  // no such text, must stay last.
  const Screen screens[] = {
      {"log2_machin1", "Compute: Log(2)\n\n", {26, 4801, 8749}, "\nCompute Log(2) Time: "},
      {"log2_machin2", "Compute: Log(2)\n\n", {251, 449, 4801, 8749}, "\nLog(2) Time: "},
      {"log10_machin1", "Compute: Log(10)\n\n", {251, 449, 4801, 8749}, "\nCompute Log(10) Time: "},
      {"log10_machin2", "Compute: Log(10)\n\n", {99, 449, 4801, 8749}, "\nLog(10) Time: "},
      {"log2_verify", "Compute and Verify: Log(2)\n\n", {99, 251, 449, 4801, 8749}, ""},
      {"log10_verify", "Compute and Verify: Log(10)\n\n", {99, 251, 449, 4801, 8749}, ""},
  };
  const std::string_view algorithms[] = {
      "Algorithm: Log(2) = \n18*ArcCoth(26) - 2*ArcCoth(4801) + 8*ArcCoth(8749)\n\n",
      "Algorithm: Log(2) = \n144*ArcCoth(251) + 54*ArcCoth(449) - 38*ArcCoth(4801) + "
      "62*ArcCoth(8749)\n\n",
      "Algorithm: Log(10) = \n478*ArcCoth(251) + 180*ArcCoth(449) - 126*ArcCoth(4801) + "
      "206*ArcCoth(8749)\n\n",
      "Algorithm: Log(10) = \n239*ArcCoth(99) - 59*ArcCoth(449) + 113*ArcCoth(4801) - "
      "33*ArcCoth(8749)\n\n",
  };
  for (usize i = 0; i < std::size(screens); ++i) {
    const Screen& expected = screens[i];
    SCOPED_TRACE(expected.row);
    const std::string screen = expect_run(swept_algorithm(expected.row), {1000}).screen;
    EXPECT_THAT(screen, testing::StartsWith(expected.heading));
    std::string order;
    for (const u32 x : expected.arccoths) order += "ArcCoth( " + std::to_string(x) + " ):  ";
    std::string seen;
    // The space after the parenthesis tells a computed term from the formula's text: "ArcCoth( 26
    // ):  " is found, "18*ArcCoth(26)" is not.
    for (usize at = screen.find("ArcCoth( "); at != screen.npos;
         at = screen.find("ArcCoth( ", at + 1)) {
      // Cuts through the colon and its two spaces, the 3 added here, to match the pieces of order.
      seen += screen.substr(at, screen.find(":  ", at) + 3 - at);
    }
    // Comparing the joined pieces catches a missing, extra, repeated or misplaced ArcCoth.
    EXPECT_EQ(seen, order);
    if (i < std::size(algorithms)) {
      expect_in_order(screen, {"\nComputing: ", algorithms[i], "terms\n", expected.time_label,
                               "Writing Hexadecimal Digits:"});
    } else {
      EXPECT_THAT(screen, testing::Not(testing::HasSubstr("Algorithm:")));
    }
  }
}

// The stress test runs them two at a time, silently, and compares the results.
TEST(Log, SilentFormulasAgree) {
  using Compute = void (*)(AllocationHeap*, BigFloat*, u64, u32, bool);
  constexpr u64 words = 300;
  for (const auto& [first, second] :
       {std::pair<Compute, Compute>{log2_machin1_ram, log2_machin2_ram},
        {log10_machin1_ram, log10_machin2_ram}}) {
    TestHeap heap(1 << 22);
    BigFloat x;
    BigFloat y;
    EXPECT_EQ(output_of([&] {
                first(heap, &x, words, 1, false);
                second(heap, &y, words, 2, false);
              }),
              "");
    bigfloat_sub_inplace(heap, &x, &y, words + 2);
    // Equal results cancel to zero, which is tested first. Otherwise, with 300 words, the top must
    // lie below -298, so the two may differ only near the last word. The cast keeps the
    // subtraction signed: unsigned, 2 - 300 would wrap to a huge number and even a top of 1 would
    // pass.
    EXPECT_TRUE(bigfloat_is_zero(x) || bigfloat_top(x) < 2 - i64(words));
    bigfloat_release(&x, &y);
  }
}

}  // namespace
}  // namespace vandrelith
