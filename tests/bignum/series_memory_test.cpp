// The memory of a series evaluation is that of its largest set of simultaneous products: the one at
// the top, or the 2^j at depth j of the forks, each on a bound of a 2^j-th of the words.

#include "bignum/series_memory.h"

#include <algorithm>
#include <initializer_list>

#include "bignum/multiply.h"
#include "support/harness.h"

namespace vandrelith {
namespace {

struct Products {
  u64 words;
  u32 levels;
  u32 count;
};

u64 most_of(std::initializer_list<Products> sets) {
  u64 most = 0;
  for (const auto& [words, levels, count] : sets) {
    most = std::max(most, count * mul_memory(words, levels));
  }
  return most;
}

TEST(SeriesMemory, CountsEveryLevelOfForks) {
  EXPECT_EQ(series_memory(100'000, 0), mul_memory(100'100, 0));
  EXPECT_EQ(series_memory(100'000, 1),
            most_of({{100'100, 1, 1}, {50'110, 2, 2}, {25'115, 1, 4}, {12'617, 0, 8}}));

  // Four levels of forks take 100,100 words below the NTT's range of 64-bit merges, so the forks
  // start one halving lower; the 32-bit merges are in the FFT's range from the start.
  EXPECT_EQ(series_memory_levels(100'000, 2, 1, 0),
            is_64_bit ? most_of({{100'100, 2, 1}, {25'115, 2, 2}, {12'617, 1, 4}, {6'368, 0, 8}})
                      : most_of({{100'100, 2, 1}, {50'110, 2, 2}, {25'115, 1, 4}, {12'617, 0, 8}}));
  EXPECT_EQ(series_memory_levels(1'000'000, 1, 0, 2),
            most_of({{1'000'100, 1, 1}, {125'117, 0, 2}}));
  EXPECT_EQ(series_memory_levels(1'000'000, 0, 3, 2), mul_memory(1'000'100, 0));
}

}  // namespace
}  // namespace vandrelith
