// The schoolbook at every pair of short lengths, Karatsuba within its scratch and the small
// products' words from every skip, against the reference product; and products by pieces, which
// stop at the first piece that fails.

#include "support/products.h"

#include "support/harness.h"
#include "words/basecase.h"
#include "words/karatsuba.h"
#include "words/pieces.h"
#include "words/small_mul.h"

namespace vandrelith {
namespace {

TEST(Basecase, MultipliesEveryPairOfShortLengths) {
  // The last parameter is the skip that the shared checks pass; it goes unused here because the
  // schoolbook writes the whole product.
  const auto multiply = [](WordSpan a, WordSpan b, u32* out, usize) {
    basecase_mul(a.data(), a.size(), b.data(), b.size(), out);
  };
  // Takes one length for both operands, so it may be called only with equal lengths.
  const auto multiply_n = [](WordSpan a, WordSpan b, u32* out, usize) {
    basecase_mul_n(a.data(), b.data(), a.size(), out);
  };
  const auto square = [](WordSpan a, WordSpan, u32* out, usize) {
    basecase_square(a.data(), a.size(), out);
  };
  for (usize a = 1; a <= 40; ++a) {
    expect_squares(square, a);
    expect_products(multiply_n, a, a);
    for (usize b = 1; b <= 20; ++b) expect_products(multiply, a, b);
  }
}

TEST(Karatsuba, MultipliesWithinItsScratch) {
  const auto multiply = [](WordSpan a, WordSpan b, u32* out, usize) {
    // Allocated for each call at exactly the size mul_scratch_words gives, with no spare words to
    // hide a routine that needs more.
    GuardedWords scratch(mul_scratch_words(a.size(), b.size()));
    karatsuba_mul(a.data(), a.size(), b.data(), b.size(), out, scratch);
  };
  const auto square = [](WordSpan a, WordSpan, u32* out, usize) {
    GuardedWords scratch(square_scratch_words(a.size()));
    karatsuba_square(a.data(), a.size(), out, scratch);
  };
  for (usize n = 1; n <= 160; ++n) {
    expect_squares(square, n);
    expect_products(multiply, n, n);
    // With one length fixed, n passes it on the way up, so either operand gets to be the longer:
    // the second below 20 here, and above 55 in the next line.
    expect_products(multiply, n, 20);
    expect_products(multiply, 55, n);
  }
}

TEST(Pieces, StopAtTheFirstProductThatFails) {
  const Words p(35);
  Words out(45), saved(10);
  // The 35 words hold three pieces of 10 with 5 left over, so a failure at the third call still
  // leaves work that must not be started. The callback writes no product; only the result and the
  // number of calls count.
  for (const int failing : {1, 3}) {
    int calls = 0;
    EXPECT_FALSE(mul_by_pieces(p.data(), 35, 10, out.data(), saved.data(),
                               [&](const u32*, usize, u32*) { return ++calls != failing; }));
    EXPECT_EQ(calls, failing);
  }
}

TEST(SmallProducts, KeepTheWordsFromEverySkip) {
  TestHeap heap(4096);
  const auto multiply = [&](WordSpan a, WordSpan b, u32* out, usize skip) {
    small_mul_high(heap, a.data(), a.size(), b.data(), b.size(), out, skip);
  };
  const auto square = [&](WordSpan a, WordSpan, u32* out, usize skip) {
    small_square_high(heap, a.data(), a.size(), out, skip);
  };
  const auto skips_below = [](usize length) {
    std::vector<usize> skips;
    // Runs from 1 to length - 1, so at least one word is always kept: a product of 1 by 2 words is
    // tried with skips 1 and 2.
    for (usize skip = 1; skip < length; ++skip) skips.push_back(skip);
    return skips;
  };
  for (const usize a : {1, 7, 24, 53}) {
    expect_squares(square, a, skips_below(2 * a));
    for (const usize b : {2, 24, 41}) expect_products(multiply, a, b, skips_below(a + b));
  }
}

}  // namespace
}  // namespace vandrelith
