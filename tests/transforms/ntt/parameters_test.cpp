// The NTT parameter tables, whose rows must all be usable and ascend; lookups that take the first
// row that holds a product; the rows that stay fixed; the search among four lengths at every size;
// and the stop beyond the longest product.

#include "transforms/ntt/parameters.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/build.h"
#include "support/harness.h"
#include "transforms/ntt/pointwise_plan.h"

namespace vandrelith {

void PrintTo(const NttParams& params, std::ostream* out) {
  *out << "(" << params.k << ", " << params.d << ")";
}

namespace {

// What every transform needs of its shape: the root omega^d of the length exists, the element has
// two halves of whole words for the odd powers of omega, and the element products have a method.
testing::AssertionResult is_usable(NttParams params) {
  const u64 n = params.n();
  const bool has_product =
      n < 28 || std::ranges::binary_search(element_product_table, 32 * n, {}, &FftShape::capacity);
  if ((u64{params.d} << params.k) % 128 != 0 || n % 4 != 0 || params.k < 3 || !has_product) {
    return testing::AssertionFailure() << "k " << params.k << ", d " << params.d << ", n " << n;
  }
  return testing::AssertionSuccess();
}

TEST(NttParams, EveryRowIsUsableAndTheCapacitiesAscend) {
  for (const auto& [table, k_max] :
       {std::pair{ntt_square_params_table, 20u}, std::pair{ntt_product_params_table, 19u}}) {
    ASSERT_FALSE(table.empty());
    for (usize i = 0; i < table.size(); ++i) {
      EXPECT_TRUE(is_usable(table[i])) << "row " << i;
      EXPECT_LE(table[i].k, k_max) << "row " << i;
      if (i > 0) {
        EXPECT_LT(table[i - 1].capacity(), table[i].capacity()) << "row " << i;
      }
    }
  }
}

// A product takes the first row that holds it, from the product table and then the squares'; a
// square only looks at the squares'. Sizes below the first row take it, as truncation may ask.
TEST(NttParams, LookupsTakeTheFirstRowThatHoldsTheProduct) {
  const auto squares = ntt_square_params_table;
  const auto products = ntt_product_params_table;
  for (const auto& [table, lookup] :
       {std::pair{squares, &ntt_square_params_lookup}, std::pair{products, &ntt_params_lookup}}) {
    EXPECT_EQ(lookup(1), table.front());
    // vandrelith32's tables reach beyond the longest product that it computes.
    for (usize i = 0; i + 1 < table.size() && table[i + 1].capacity() <= max_product_words;
         i += 7) {
      EXPECT_EQ(lookup(table[i].capacity()), table[i]) << i;
      EXPECT_EQ(lookup(table[i].capacity() + 1), table[i + 1]) << i;
    }
  }
  const u64 past_products = products.back().capacity() + 1;
  const u64 past_squares = squares.back().capacity() + 1;
  if (past_products < past_squares && past_products <= max_product_words) {
    EXPECT_EQ(ntt_params_lookup(past_products), ntt_square_params_lookup(past_products));
  }
  if (past_squares > max_product_words) return;
  const std::optional<NttParams> beyond = ntt_params_search(past_squares);
  ASSERT_TRUE(beyond);
  EXPECT_EQ(ntt_params_lookup(past_squares), *beyond);
  EXPECT_EQ(ntt_square_params_estimate(past_squares), *beyond);
}

// The rows that stay whatever the tuner finds, and both tables' ends.
TEST(NttParams, FixedRowsAndEnds) {
  const struct {
    std::span<const NttParams> table;
    u64 capacity;
    NttParams row;
  } cases[] = {
      {ntt_square_params_table, 120, {3, 512}},
      {ntt_square_params_table, 152, {3, 640}},
      {ntt_square_params_table, 24'544, {5, 6144}},
      {ntt_square_params_table, 104'432, {4, 104448}},
      {ntt_square_params_table, 1'113'600, {9, 1088}},
      {ntt_square_params_table, 1'073'217'536, {19, 1}},
      {ntt_square_params_table, 4'293'918'720, {20, 1}},
      {ntt_product_params_table, 120, {3, 512}},
      {ntt_product_params_table, 136, {3, 576}},
      {ntt_product_params_table, 160, {5, 48}},
      {ntt_product_params_table, 24'544, {5, 6144}},
      {ntt_product_params_table, 1'048'064, {9, 1024}},
      {ntt_product_params_table, 1'073'217'536, {19, 1}},
  };
  for (const auto& [table, capacity, row] : cases) {
    EXPECT_EQ(row.capacity(), capacity);
    EXPECT_NE(std::ranges::find(table, row), table.end()) << capacity;
  }
  EXPECT_EQ(ntt_square_params_table.front(), (NttParams{3, 512}));
  EXPECT_EQ(ntt_product_params_table.front(), (NttParams{3, 512}));
  EXPECT_EQ(ntt_square_params_table.back(), (NttParams{18, 30}));
  EXPECT_EQ(ntt_product_params_table.back(), (NttParams{18, 15}));
  EXPECT_EQ(ntt_square_params_table.back().capacity(), 8'052'801'536u);
  EXPECT_EQ(ntt_product_params_table.back().capacity(), 4'026'269'696u);
}

// The smallest element of the table has 24 words. Up to 1408 words, 128 of them make the smallest
// array; then 128 of 28 words; then 256 of 24.
TEST(NttParams, SearchTakesTheSmallestArrayAmongFourLengths) {
  const struct {
    u64 words;
    NttParams params;
  } cases[] = {{1, {7, 24}},    {512, {7, 24}},  {513, {7, 24}}, {1408, {7, 24}},
               {1409, {7, 28}}, {1664, {7, 28}}, {1665, {8, 12}}};
  for (const auto& [words, params] : cases) EXPECT_EQ(ntt_params_search(words), params) << words;
}

// The search counts in 64 bits in both programs: a 32-bit cost overflows from about 4 million
// words.
TEST(NttParams, SearchFindsUsableParametersAtEverySize) {
  for (u64 words = 1; words <= ntt_search_max_words && words < (u64{1} << 44);
       words += words < (1 << 16) ? 1 : words / 3) {
    const std::optional<NttParams> found = ntt_params_search(words);
    ASSERT_TRUE(found) << words;
    EXPECT_TRUE(is_usable(*found)) << words;
    EXPECT_GE(found->capacity(), words);
    EXPECT_LT(found->capacity(), 4 * words + 2048) << words;  // no transform far too long
  }
  EXPECT_FALSE(ntt_params_search(u64{1} << 62));
}

TEST(NttParams, TheLongestProduct) {
  if (is_64_bit) {
    EXPECT_TRUE(ntt_params_search(max_product_words + 1));
    EXPECT_EQ(ntt_params_estimate(max_product_words + 1),
              *ntt_params_search(max_product_words + 1));
  } else {
    // Beyond the tables everything goes to the search, which refuses 2^32 words.
    EXPECT_TRUE(is_usable(ntt_params_lookup(0xFFFF'FFFF)));
    EXPECT_FALSE(ntt_params_search(u64{1} << 32));
  }
  const char* const message = "\n\nMaximum supported multiplication size has been exceeded.\n\n";
  EXPECT_STOP(ntt_params_lookup(max_product_words + 1), 1, message);
  EXPECT_STOP(ntt_square_params_lookup(max_product_words + 1), 1, message);
}

}  // namespace
}  // namespace vandrelith
