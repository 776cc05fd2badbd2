// e's splitting at every index width, its term counts and split points, and its silent runs.

#include "constants/e/e.h"

#include <algorithm>

#include "constants/e/exp_split.h"
#include "constants/series/factorial.h"
#include "silent_runs.h"
#include "support/harness.h"

namespace vandrelith {
namespace {

constexpr u64 prime = 4'294'967'291;

u64 residue(const ShiftedInt& x) {
  u64 r = 0;
  for (u64 i = x.length; i-- != 0;) r = (r << 32 | x.words[i]) % prime;
  for (i64 i = 0; i < x.shift; ++i) r = (r << 32) % prime;
  return r;
}

// Against the definition, one term at a time.
void expect_products(const ExpForm& form, u64 a, u64 b) {
  SCOPED_TRACE(testing::Message() << "(" << a << ", " << b << "]");
  TestHeap heap(1 << 18);
  ExpIntegers products = exp_split(heap, form, a, b, 0);
  for (u32 i = 0; i < form.sums; ++i) {
    u64 p = 0;
    for (u64 j = a + 1; j <= b; ++j) {
      const bool negative = form.alternating[i] && (j - a) % 2 == 0;
      p = (p * (j % prime) + (negative ? prime - 1 : 1)) % prime;
    }
    EXPECT_EQ(residue(products.p[i]), p);
    shiftedint_release(&products.p[i]);
  }
  u64 q = 1;
  for (u64 j = a + 1; j <= b; ++j) q = q * (j % prime) % prime;
  EXPECT_EQ(residue(products.q), q);
  shiftedint_release(&products.q);
}

// Around 2^16, 2^(64/3) and 2^32 the number of terms that fit in 64 bits changes. A range that
// holds the prime itself would leave only its last terms checked, so those start just above it.
TEST(ExpSplit, ProductsAtEveryIndexWidth) {
  constexpr u64 word = u64{1} << 32;
  for (const ExpForm& form : {exp1_form, exp_minus1_form, exp_dual_form}) {
    for (const u64 a : {u64{1}, u64{2}, u64{65'520}, u64{2'642'230}, word - 140, word - 5, word - 4,
                        word - 1, word << 8, word << 30}) {
      for (const u64 terms : {1, 2, 3, 9, 31, 32, 33, 99, 100, 131}) {
        expect_products(form, a, a + terms);
      }
    }
  }
}

TEST(Factorial, TermCountsAndSplitPoints) {
  EXPECT_EQ(exp_term_count(3), 27u);
  EXPECT_EQ(exp_term_count(1000), 3144u);
  constexpr u64 huge = 20'000'000'000;
  EXPECT_LT(factorial_size(exp_term_count(huge) - 1), double(huge));
  EXPECT_GE(factorial_size(exp_term_count(huge)), double(huge));

  EXPECT_EQ(factorial_split_point(1, 1000), 555u);
  EXPECT_EQ(factorial_split_point(7, 8), 8u);
  EXPECT_EQ(factorial_split_point(7, 7), 7u);
}

TEST(E, SilentRunsAgreeAndLeaveTheStatusLineAlone) {
  expect_silent_runs_agree(e_exp1_ram, e_exp_minus1_ram, 400, 2);
}

}  // namespace
}  // namespace vandrelith
