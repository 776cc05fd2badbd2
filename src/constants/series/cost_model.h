// The cost model of a series that gains the same number of words with every term (see series.h for
// what a Series supplies): its length, its split points, its plan, and the bytes that it needs.

#pragma once

#include <algorithm>

#include "bignum/multiply.h"
#include "bignum/series_memory.h"
#include "constants/series/planning.h"
#include "platform/build.h"

namespace vandrelith {

// The terms that a precision of p words needs. A series that states its terms per word is counted
// by that figure, which rounds differently from a division by the words per term.
template <class Series>
u64 term_count(const Series& series, u64 p) {
  if constexpr (requires { Series::terms_per_word; }) {
    return 1 + u64(double(p) * Series::terms_per_word);
  } else {
    return 1 + u64(double(p) / series.words_per_term);
  }
}

// How many of the p words the terms after the kth still reach.
template <class Series>
u64 precision_at_term(const Series& series, u64 p, u64 k) {
  const double words = double(p) - double(k) * series.words_per_term;
  if (!(words > 0)) return 0;
  return words <= double(unlimited_precision) ? u64(words) : unlimited_precision;
}

// The words of T, Q and P up to term k. T is about as long as Q.
template <class Series>
double products_size(const Series& series, u64 k) {
  return 2 * series.q_size(double(k)) + series.p_size(double(k));
}

// Cuts (a, b] so that the two Qs are equally long.
template <class Series>
u64 series_split_point(const Series& series, u64 a, u64 b) {
  return balanced_split_point(a, b, [&](u64 k) { return series.q_size(double(k)); });
}

// The term, at most `end`, at which the Q of a chunk has grown to 2^level times the precision still
// needed there.
template <class Series>
u64 chunk_end(const Series& series, u64 start, u64 end, u64 p, u32 level) {
  const double base = series.q_size(double(start));
  return first_term_where(start, end, [&](u64 k) {
    return series.q_size(double(k)) >= base + double(precision_at_term(series, p, k) << level);
  });
}

// The bytes per word still needed that the running sum and its merge take beside a chunk.
template <class Series>
inline constexpr u64 merge_bytes_per_word = 32;

// The heap that summing (start, end] in RAM takes, with q words still needed at its start: the
// products' scratch, the running sum with its merge, and the chunk's own products.
template <class Series>
u64 chunk_bytes(const Series& series, u64 q, u64 start, u64 end, u32 thread_depth) {
  const double words = products_size(series, end) - products_size(series, start);
  return series_memory_levels(q, thread_depth, 1, 1) + merge_bytes_per_word<Series> * q +
         u64(4 * words) + 1;
}

template <class Series>
SeriesPlan plan_chunks(const Series& series, u64 free_bytes, u64 p, u32 thread_depth,
                       ComputationMode mode) {
  const u64 terms = term_count(series, p);
  const PlanLimits limits = {free_bytes, first_ram_split_depth(p, thread_depth), mode};
  return plan_falling_terms(0, terms, p, limits, [&](u64 start, u32 level) {
    const u64 q = precision_at_term(series, p, start);
    const u64 end = chunk_end(series, start, terms, p, level);
    return ChunkEstimate{q, end, chunk_bytes(series, q, start, end, thread_depth)};
  });
}

// A sum is at its largest when the first chunk joins the rest.
struct LastMerge {
  u64 precision;  // the length of its operands
  u64 words;      // of the chunk's T, Q and P and the running T and Q
};

template <class Series>
LastMerge last_merge(const Series& series, u64 p) {
  const u64 terms = term_count(series, p);
  const u64 m = precision_at_term(series, p, chunk_end(series, 0, terms, p, 0));
  const double p_share = series.p_size(double(terms)) / series.q_size(double(terms));
  return {m, u64((2 + p_share) * double(m)) + 2 * m};
}

// The disk that a sum to p words needs, and the division that follows it.
template <class Series>
u64 series_swap_bytes(const Series& series, u64 p) {
  return 4 * std::max(p + last_merge(series, p).words, 3 * p);
}

// The heap that they need in Ram Only mode with threading mode k.
template <class Series>
u64 series_ram_bytes(const Series& series, u64 p, u32 k) {
  const LastMerge merge = last_merge(series, p);
  return std::max(4 * (2 * p + merge.words) + series_memory_levels(merge.precision, k, 1, 1),
                  12 * p + mul_memory(p + series_slack_words, k));
}

}  // namespace vandrelith
