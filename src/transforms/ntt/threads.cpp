// Work is halved only where it pays: rows while a row has at least 32 points and its words times
// its levels reach 60,000, columns while they hold 60,000 words. A single long row with threads to
// spare is a matrix of its own, and a single large column is transformed as such a row.

#include "transforms/ntt/threads.h"

#include "transforms/ntt/four_step.h"

namespace vandrelith {
namespace {

// What is worth a thread: a set of rows by the words of one row times its levels, however many rows
// there are; a set of columns by the words of all of them. The 250,000 that suited a new thread for
// every split kept products of 10^5 to 10^6 words on few threads once threads were lent again:
// Catalan's constant to 10^7 digits on 8 threads, whose merges are such products, took 8% less time
// at 60,000, and 30,000 gained nothing more.
constexpr u64 split_words_min = 60'000;
constexpr u32 split_row_log2_min = 5;

// Transforms columns [first, end) of an array of 2^k rows whose transform has this offset.
template <NttDirection direction>
void ntt_columns_parallel(const NttArray& array, u32 k, usize offset, usize first, usize end,
                          const NttThreads& threads) {
  if (threads.depth == 0 || (u64{end - first} * array.n << k) < split_words_min) {
    for (usize j = first; j < end; ++j) {
      ntt_transform<direction>(array.column(k, j), offset + j * array.root(), threads.scratch);
    }
  } else if (end - first == 1) {
    ntt_rows_parallel<direction>(array.column(k, first), 0, offset + first * array.root(), threads);
  } else {
    const usize middle = (first + end) / 2;
    ntt_fork(
        threads,
        [&](auto half) { ntt_columns_parallel<direction>(array, k, offset, first, middle, half); },
        [&](auto half) { ntt_columns_parallel<direction>(array, k, offset, middle, end, half); });
  }
}

}  // namespace

// Rows are shared out, or a single row cut up, only if one row is long.
bool ntt_rows_stay_serial(const NttArray& array, u32 k, u32 depth) {
  const u32 levels = array.log2_length - k;
  return depth == 0 || levels < split_row_log2_min ||
         (u64{levels} * array.n << levels) < split_words_min;
}

template <NttDirection direction>
void ntt_rows_parallel(const NttArray& array, u32 k, usize offset, const NttThreads& threads) {
  if (ntt_rows_stay_serial(array, k, threads.depth)) {
    for (usize i = 0; i < usize{1} << k; ++i) {
      ntt_transform<direction>(array.row(k, i), offset, threads.scratch);
    }
  } else if (k > 0) {
    ntt_fork(
        threads,
        [&](auto half) { ntt_rows_parallel<direction>(array.row(1, 0), k - 1, offset, half); },
        [&](auto half) { ntt_rows_parallel<direction>(array.row(1, 1), k - 1, offset, half); });
  } else {
    // One large row and threads to spare: it is a matrix itself.
    const u32 inner = ntt_column_log2(array.log2_length, array.n);
    in_order<direction>(
        [&] {
          ntt_columns_parallel<direction>(array, inner, offset, 0, array.length() >> inner,
                                          threads);
        },
        [&] { ntt_rows_parallel<direction>(array, inner, offset << inner, threads); });
  }
}

template void ntt_rows_parallel<NttDirection::forward>(const NttArray&, u32, usize,
                                                       const NttThreads&);
template void ntt_rows_parallel<NttDirection::inverse>(const NttArray&, u32, usize,
                                                       const NttThreads&);

}  // namespace vandrelith
