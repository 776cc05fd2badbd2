// From the products of a series to its value. The sums leave out the term k = 0, an integer c, so
// that the whole series is (c Q + T) / Q.

#pragma once

#include "bignum/bigfloat.h"
#include "constants/series/series_run.h"

namespace vandrelith {

// T = c Q + T and Q = m Q, to p words.
void series_fraction(AllocationHeap* heap, BigFloat* T, BigFloat* Q, u32 c, u32 m, u64 p,
                     ComputationMode mode);

// x = x / y to p words, consuming y. With print, the status line follows the reciprocal and then
// announces a product of `shown_words`.
void series_divide(AllocationHeap* heap, BigFloat* x, BigFloat* y, u64 p, u32 levels,
                   ComputationMode mode, bool print, u64 shown_words);

// What the screen calls a computation.
struct RunNames {
  std::string_view constant;    // follows "Computing: "
  std::string_view algorithm;   // follows "Algorithm: "
  std::string_view time_label;  // precedes the seconds at the end
};

// The whole computation of a constant (c Q + T) / (m Q), where c = Series::first_term and
// m = Series::divisor, to `words` words. With swapping it may be left on disk.
template <class Series>
BigFloat series_quotient_run(AllocationHeap* heap, const Series& series, const RunNames& names,
                             u64 words, u32 k, ComputationMode mode, bool show) {
  const u64 p = words + 2;
  auto [products, start] =
      series_run_begin(heap, series, names.constant, names.algorithm, p, k, mode, show);
  auto& [T, Q, P] = products;
  series_fraction(heap, &T, &Q, Series::first_term, Series::divisor, p, mode);
  series_divide(heap, &T, &Q, p, k, mode, show, p);
  series_run_end(names.time_label, start, show);
  return T;
}

}  // namespace vandrelith
