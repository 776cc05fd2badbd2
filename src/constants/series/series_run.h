// The first and the last step of a computation that opens with a series: the screen around the
// sum, and the clock.

#pragma once

#include <string_view>

#include "bignum/progress.h"
#include "constants/series/series.h"
#include "runtime/timing.h"

namespace vandrelith {

// The products of the whole series to p words, as sum_series gives them. With show, the status
// line starts afresh and the term count follows the caption. Without a heap the program stops
// before the caption.
template <class Series>
typename FloatEngine<Series>::Products sum_series_shown(AllocationHeap* heap, const Series& series,
                                                        std::string_view caption, u64 p, u32 k,
                                                        ComputationMode mode, bool show) {
  if (show) progress_reset();
  const u64 free_bytes = heap_free_space(heap);
  if (show) print_term_count(caption, terms_per_leaf<Series> * term_count(series, p));
  return sum_series(heap, series, free_bytes, p, {series_thread_depth(k), mode, show});
}

// "Computing: constant" and "Algorithm: algorithm", each with a blank line.
void print_computing(std::string_view constant, std::string_view algorithm);

// Clears the status line and shows "Finalizing..." on it.
void print_finalizing();

template <class Series>
struct SeriesRun {
  typename FloatEngine<Series>::Products products;
  i64 start;  // of the computation
};

// With show, prints "Computing: constant" and "Algorithm: algorithm" before the sum and
// "Finalizing..." after it.
template <class Series>
SeriesRun<Series> series_run_begin(AllocationHeap* heap, const Series& series,
                                   std::string_view constant, std::string_view algorithm, u64 p,
                                   u32 k, ComputationMode mode, bool show) {
  if (show) print_computing(constant, algorithm);
  const i64 start = start_timer();
  SeriesRun<Series> run = {sum_series_shown(heap, series, "Summing Series:  ", p, k, mode, show),
                           start};
  if (show) print_finalizing();
  return run;
}

// With show, ends the status line with its time and prints the label with the seconds since the
// start.
void series_run_end(std::string_view label, i64 start, bool show);

}  // namespace vandrelith
