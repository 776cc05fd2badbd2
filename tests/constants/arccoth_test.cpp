// ArcCoth's leaves at every index width, its exact tops and threads, and its terms per word.

#include "constants/log/arccoth.h"

#include "series_checks.h"

namespace vandrelith {
namespace {

TermFormula arccoth_terms(u32 x) {
  return [x](Residue k) {
    const Residue factor = Residue(2) * k + 1;
    return Pqt<Residue>{1, factor * Residue(u64{x} * x), factor};
  };
}

// The first term whose Q = (2k + 1) x^2 outgrows 64 bits.
u64 first_wide_q(u32 x) { return (~u64{0} / (u64{x} * x) + 1) / 2; }

// The smallest and the largest x of the formulas, and the largest that the series takes, whose x^2
// fills a word. Term 2^31 is the first whose 2k + 1 needs two words; the others are where Q comes
// to need two and three.
TEST(ArcCoth, LeavesAtEveryIndexWidth) {
  for (const u32 x : {26u, 8749u, 65535u}) {
    SCOPED_TRACE(x);
    const ArcCoth series(x);
    const u64 first_wide_factor = u64{1} << 31;
    const u64 first_two_word_q = (u64{0xFFFF'FFFF} / (u64{x} * x) + 1) / 2;
    expect_leaves(series, arccoth_terms(x),
                  {std::max(first_two_word_q, 2 * ArcCoth::serial_terms + 1), first_wide_factor,
                   first_wide_q(x)});
  }
}

// The serial halvings, the threads and the merges with and without compaction.
TEST(ArcCoth, ExactTopsAndThreadsAgreeWithTheSum) {
  for (const u32 x : {26u, 4801u}) {
    for (const u64 start : {u64{0}, u64{1} << 40}) {
      const TermRange range = {start, start + 3000};
      expect_exact_products(ArcCoth(x), arccoth_terms(x), range, 0, 0);
      expect_exact_products(ArcCoth(x), arccoth_terms(x), range, 2, 2);
    }
  }
}

// Without a heap the series stops before it counts its terms, in either mode.
TEST(ArcCoth, StopsWithoutAHeapAfterItsCaption) {
  for (const ComputationMode mode : {ComputationMode::ram_only, ComputationMode::basic_swap}) {
    EXPECT_STOP(arccoth(nullptr, 26, 100, 0, mode, true), 1,
                "ArcCoth( 26 ):  \n\nAllocation Heap required for this function.\n\n");
  }
}

TEST(ArcCoth, TermsPerWord) {
  const ArcCoth series(26);
  EXPECT_NEAR(series.words_per_term, 0.2937774823838183, 1e-15);
  EXPECT_EQ(term_count(series, 1000), 3404u);
}

}  // namespace
}  // namespace vandrelith
