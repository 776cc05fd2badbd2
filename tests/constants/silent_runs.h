// The stress test runs two computations of one constant side by side, both with print 0.

#pragma once

#include <vector>

#include "bignum/progress.h"
#include "constants/driver.h"
#include "support/harness.h"

namespace vandrelith {

// Expects them to print nothing, to leave the status line alone, and to agree in the top
// `words` + 1 words, the last of which is the integer part.
inline void expect_silent_runs_agree(RamCompute first, RamCompute second, u64 words,
                                     u32 integer_part) {
  TestHeap heap(1 << 20);
  BigFloat x;
  BigFloat y;
  progress_line.start = 12345;
  EXPECT_EQ(output_of([&] {
              first(heap, &x, words, 1, false);
              second(heap, &y, words, 2, false);
            }),
            "");
  EXPECT_EQ(progress_line.start, 12345);

  const auto top_words = [&](const BigFloat& number) {
    const u32* const end = number.mantissa.words + number.mantissa.length;
    return std::vector<u32>(end - (words + 1), end);
  };
  EXPECT_EQ(top_words(x), top_words(y));
  EXPECT_EQ(top_words(x).back(), integer_part);
  bigfloat_release(&x, &y);
}

}  // namespace vandrelith
