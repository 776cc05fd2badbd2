#include "transforms/ntt/parameters.h"

#include "platform/build.h"
#include "support/harness.h"
#include "transforms/ntt/pointwise_plan.h"

namespace vandrelith {

void PrintTo(const NttParams& params, std::ostream* out) {
  *out << "(" << params.k << ", " << params.d << ")";
}

namespace {

// What every transform that is run needs: the length divides 128n, n is a multiple of 4 and an
// element size, and there are at least eight elements.
testing::AssertionResult is_usable(NttParams params) {
  const u64 n = params.n();
  if (params.k >= 3 && (u64{params.d} << params.k) == 128 * n && n % 4 == 0 && is_element_size(n)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "(" << params.k << ", " << params.d << "), n " << n;
}

struct NamedTable {
  const char* name;
  std::span<const NttParams> rows;
  u32 k_max;
};

TEST(NttParameterTables, RowsAreUsableAndAscend) {
  for (const auto& [name, rows, k_max] : {NamedTable{"squares", ntt_square_params_table, 20},
                                          NamedTable{"products", ntt_product_params_table, 19}}) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(rows.empty());
    for (usize i = 0; i < rows.size(); ++i) {
      EXPECT_TRUE(is_usable(rows[i])) << "row " << i;
      EXPECT_LE(rows[i].k, k_max) << "row " << i;
      if (i > 0) {
        EXPECT_LT(rows[i - 1].capacity(), rows[i].capacity()) << "row " << i;
      }
    }
  }
}

TEST(NttParameterTables, FixedRowsAndEnds) {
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

// A size takes the first row that holds it: a capacity its own row, one word more the next, and
// a size below the first row that row.
TEST(NttParameterTables, LookupTakesTheFirstRowThatHolds) {
  using Lookup = NttParams (*)(u64);
  for (const auto& [table, lookup] : {std::pair<std::span<const NttParams>, Lookup>{
                                          ntt_square_params_table, ntt_square_params_lookup},
                                      std::pair<std::span<const NttParams>, Lookup>{
                                          ntt_product_params_table, ntt_params_lookup}}) {
    EXPECT_EQ(lookup(1), table.front());
    for (usize i = 0; i + 1 < table.size() && table[i + 1].capacity() <= max_product_words;
         i += 7) {
      EXPECT_EQ(lookup(table[i].capacity()), table[i]);
      EXPECT_EQ(lookup(table[i].capacity() + 1), table[i + 1]);
    }
  }
  const u64 past_products = ntt_product_params_table.back().capacity() + 1;
  EXPECT_EQ(ntt_params_lookup(past_products), ntt_square_params_lookup(past_products));
  if (is_64_bit) {
    const u64 past_squares = ntt_square_params_table.back().capacity() + 1;
    EXPECT_EQ(ntt_params_lookup(past_squares), ntt_params_search(past_squares));
  }
}

TEST(NttParameterSearch, FindsUsableParametersThatHold) {
  for (u64 words = 1; words <= by_build<u64>(1'000'000'000'000, 0xFFFF'FFFF);
       words = words * 3 + 1) {
    const std::optional<NttParams> found = ntt_params_search(words);
    ASSERT_TRUE(found) << words;
    EXPECT_TRUE(is_usable(*found)) << words;
    EXPECT_GE(found->capacity(), words);
  }
  EXPECT_FALSE(ntt_params_search(u64{1} << 62));
  if (!is_64_bit) {
    EXPECT_FALSE(ntt_params_search(u64{1} << 32));
  }
}

}  // namespace
}  // namespace vandrelith
