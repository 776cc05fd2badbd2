// A product's operands and its result never get a pass over memory to themselves. The column pass
// that opens the forward transform fetches each element from the operand as it comes to it, and the
// one that closes the inverse hands each finished element to the sink.

#include "transforms/ntt/transform.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "runtime/fatal.h"
#include "transforms/ntt/four_step.h"
#include "transforms/ntt/sink.h"
#include "transforms/ntt/threads.h"
#include "words/words.h"

namespace vandrelith {
namespace {

using enum NttDirection;

// Up to this length a transform is not cut into columns and rows for the threads.
constexpr u32 single_pass_log2_max = 4;

// A range of columns is halved if it has two columns or more and this many words in one element of
// each: 12 KB, so that each half gives its thread at least 6 KB of elements to transform in every
// pass. Set higher, the opening and closing passes of products of 10^4 to 10^6 words ran on one or
// two threads; at 3,000 against 50,000, products of 3 * 10^4 to 3 * 10^5 words on 8 threads took
// 0.45 to 0.83 of their time, and those of 10^6 words the same.
constexpr u64 fused_split_words_min = 3'000;

NttThreads transform_threads(const NttArray& array, u32* scratch, u32 depth) {
  return {scratch, usize(ntt_scratch_words(array.n, 0)), std::min(depth, array.log2_length)};
}

usize element_number(const NttArray& array, const u32* element) {
  return usize(element - array.data) / array.stride;
}

// The same threads, with no more depth than the columns of a fused pass can use.
NttThreads fused_pass_threads(const NttArray& array, u32 k, NttThreads threads) {
  u32 depth = 0;
  for (u64 columns = array.length() >> k;
       depth < threads.depth && columns > 1 && columns * array.n >= fused_split_words_min;
       columns /= 2) {
    ++depth;
  }
  threads.depth = depth;
  return threads;
}

// The same threads, with no more depth than the rows below columns of 2^k elements have levels.
NttThreads row_threads(const NttArray& array, u32 k, NttThreads threads) {
  threads.depth = std::min(threads.depth, array.log2_length - k);
  return threads;
}

// Transforms columns [first, end) of 2^k elements, an equal range on each thread from left to
// right. visit(element number, whether this thread has done the column to the left) is called as in
// ntt_transform. Returns whether any call returned true.
template <NttDirection direction, class Visit>
bool fused_columns(const NttArray& array, u32 k, usize first, usize end, const NttThreads& threads,
                   const Visit& visit, bool upper_zero = false) {
  bool failed = false;
  if (threads.depth == 0) {
    for (usize j = first; j < end; ++j) {
      ntt_transform<direction>(
          array.column(k, j), j * array.root(), threads.scratch,
          [&](u32* element) { failed |= visit(element_number(array, element), j > first); },
          upper_zero);
    }
    return failed;
  }
  const usize middle = (first + end) / 2;
  bool upper_failed = false;
  ntt_fork(
      threads,
      [&](auto half) {
        failed = fused_columns<direction>(array, k, first, middle, half, visit, upper_zero);
      },
      [&](auto half) {
        upper_failed = fused_columns<direction>(array, k, middle, end, half, visit, upper_zero);
      });
  return failed || upper_failed;
}

// Each level of threads in the last pass doubles the number of chains, whose tails one thread has
// to add afterwards. Halving the columns' length makes up for it.
u32 sink_column_log2(const NttArray& array, u32 depth) {
  const u32 half = array.log2_length / 2;
  if (half < depth + 2) return 2;
  return std::min(ntt_column_log2(array.log2_length, array.n), half - depth);
}

}  // namespace

void ntt_check_span(const NttArray& array) {
  if (array.stride << array.log2_length >> array.log2_length != array.stride) {
    fatal_transform_limit();
  }
}

void ntt_source_fetch_chunk(const NttSource& source, usize j, usize n, u32* element) {
  assert(source.chunk < n);
  const usize at = std::min(j * source.chunk, source.length);
  const usize count = std::min(source.chunk, source.length - at);
  std::memmove(element, source.words + at, count * sizeof(u32));
  std::fill(element + count, element + n + 1, 0);
}

void ntt_forward_from_words(const NttSource& source, const NttArray& array, u32* scratch) {
  ntt_forward_from_words_parallel(source, array, scratch, 0);
}

void ntt_forward_from_words_parallel(const NttSource& source, const NttArray& array, u32* scratch,
                                     u32 depth) {
  const u32 k = ntt_forward_from_words_leaving_rows(source, array, scratch, depth);
  for (usize i = 0; k != 0 && i < usize{1} << k; ++i) ntt_forward_row(array, k, i, scratch);
}

u32 ntt_forward_from_words_leaving_rows(const NttSource& source, const NttArray& array,
                                        u32* scratch, u32 depth) {
  ntt_check_span(array);
  const auto fetch = [&](usize j, bool) {
    ntt_source_fetch_chunk(source, j, array.n, array[j]);
    return false;
  };
  const NttThreads threads = transform_threads(array, scratch, depth);
  const bool single_pass = array.log2_length <= single_pass_log2_max;
  const u32 k = single_pass ? array.log2_length : ntt_column_log2(array.log2_length, array.n);
  // An operand in no more than half the elements, as each of a balanced product's is, leaves the
  // upper half zero: those elements are neither fetched nor added.
  const bool upper_zero = source.length <= source.chunk * (array.length() / 2);
  fused_columns<forward>(array, k, 0, array.length() >> k, fused_pass_threads(array, k, threads),
                         fetch, upper_zero);
  if (single_pass) return 0;
  const NttThreads rows = row_threads(array, k, threads);
  if (ntt_rows_stay_serial(array, k, rows.depth)) return k;
  ntt_rows_parallel<forward>(array, k, 0, rows);
  return 0;
}

void ntt_forward_row(const NttArray& array, u32 k, usize i, u32* scratch) {
  ntt_transform<forward>(array.row(k, i), 0, scratch);
}

bool ntt_inverse_to_words_parallel(const NttSink& sink, const NttArray& array, u32* scratch,
                                   u32 depth) {
  ntt_check_span(array);
  assert(sink.start <= sink.end && sink.end <= sink.chunk * array.length());
  assert(
      disjoint(sink.words, sink.end - sink.start, array.data, array.stride << array.log2_length));
  if (array.log2_length <= single_pass_log2_max) {
    ntt_transform<inverse>(array, 0, scratch);
    return ntt_sink_write_all(sink, array);
  }
  const NttThreads threads = transform_threads(array, scratch, depth);
  const u32 k = sink_column_log2(array, threads.depth);
  ntt_rows_parallel<inverse>(array, k, 0, row_threads(array, k, threads));

  const NttThreads writers = fused_pass_threads(array, k, threads);
  const bool failed = fused_columns<inverse>(
      array, k, 0, array.length() >> k, writers,
      [&](usize j, bool continues) { return ntt_sink_write_element(sink, array, j, continues); });
  if (failed) return true;  // the window is rubbish, and so would its tails be
  ntt_sink_add_block_tails(sink, array, k + writers.depth);
  return false;
}

void ntt_forward_parallel(const NttArray& array, u32* scratch, u32 depth) {
  ntt_check_span(array);
  ntt_rows_parallel<forward>(array, 0, 0, transform_threads(array, scratch, depth));
}

void ntt_inverse_parallel(const NttArray& array, u32* scratch, u32 depth) {
  ntt_check_span(array);
  ntt_rows_parallel<inverse>(array, 0, 0, transform_threads(array, scratch, depth));
}

}  // namespace vandrelith
