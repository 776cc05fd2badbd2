// The binary splitting of a hypergeometric series,
//
//   sum over k >= 1 of  (+-1)^k a(k) P(1)...P(k) / (Q(1)...Q(k)),
//
// with exact integers while they are shorter than the precision needed, and truncated ones beyond.
// A Series is a record that supplies:
//
//   bool alternating              term k has the sign (-1)^k
//   double words_per_term         log2 of the limit of Q(k) / P(k), over 32
//   double terms_per_word         (optional) its reciprocal as the term count is to use it
//   u64 serial_terms              up to this many terms are merged on the stack
//   Pqt<LeafInt> leaf(u64 k)      T(k) = a(k) P(k), Q(k) and P(k)
//   double q_size(double k)       the words of Q(1)...Q(k)
//   double p_size(double k)       the words of P(1)...P(k)
//
// A series with more products than three returns a longer array from leaf(), T first and P last,
// and overloads series_merge, bsplit_combine and bsplit_combine_swap for it. The functions of
// cost_model.h may be overloaded for a Series likewise.

#pragma once

#include "constants/series/chunked_sum.h"
#include "constants/series/cost_model.h"
#include "constants/series/merge.h"

namespace vandrelith {

// How many terms of the constant's own series one leaf takes, for the count on the screen.
template <class Series>
inline constexpr u64 terms_per_leaf = 1;

template <class Series>
inline constexpr usize product_count = std::tuple_size_v<decltype(std::declval<Series>().leaf(1))>;

// Whether the terms of the right range count negative against the first term of the left one.
template <class Series>
bool merge_subtracts(const TermRange& left) {
  return Series::alternating && left.terms() % 2 != 0;
}

// The products of a few terms.
template <class Series>
std::array<LeafInt, product_count<Series>> split_exact_serial(const Series& series,
                                                              const TermRange& range) {
  if (range.terms() == 1) return series.leaf(range.end);
  const TermRange left = {range.start, range.midpoint()};
  return series_merge(split_exact_serial(series, left),
                      split_exact_serial(series, {left.end, range.end}),
                      merge_subtracts<Series>(left));
}

// The engine on exact integers. T counts the first term of its range as positive.
template <class Series>
struct ExactEngine {
  using Products = std::array<ShiftedInt, product_count<Series>>;
  static constexpr u64 leaf_terms = Series::serial_terms;

  Series series;

  Products leaf(AllocationHeap* heap, const TermRange& range) const {
    return std::apply([&](const auto&... x) { return Products{leaf_store(heap, x)...}; },
                      split_exact_serial(series, range));
  }

  u64 split_point(const TermRange& range, Stage) const {
    return series_split_point(series, range.start, range.end);
  }

  Products merge(AllocationHeap* heap, Products* left, Products* right, const Split& split) const {
    return series_merge(heap, left, right, merge_subtracts<Series>(split.left()), split);
  }
};

// Takes over the block of x. A mantissa starts where its block does, so it includes the zero words
// that x has moved into its shift.
inline BigFloat bigfloat_from_shifted(const ShiftedInt& x) {
  const u64 zeros = u64(x.words - x.block);
  return {true, x.shift - i64(zeros), {x.length + zeros, x.block, x.capacity, nullptr}};
}

// The engine on truncated numbers, for a sum to p words. T has its true sign.
template <class Series>
struct FloatEngine {
  using Products = std::array<BigFloat, product_count<Series>>;
  static constexpr u64 leaf_terms = Series::serial_terms;

  ExactEngine<Series> exact;
  u64 p;

  static Products from_exact(const typename ExactEngine<Series>::Products& integers,
                             const TermRange& range) {
    Products products;
    std::ranges::transform(integers, products.begin(), bigfloat_from_shifted);
    if (Series::alternating && range.start % 2 == 0) bigfloat_negate(&products.front());
    if (range.last) bigfloat_replace(&products.back(), {});
    return products;
  }

  Products leaf(AllocationHeap* heap, const TermRange& range) const {
    return from_exact(exact.leaf(heap, range), range);
  }

  u64 split_point(const TermRange& range, Stage stage) const {
    return exact.split_point(range, stage);
  }

  Products merge(AllocationHeap* heap, Products* left, Products* right, const Split& split) const {
    const u64 p_left = precision_at_term(exact.series, p, split.range.start);
    const u64 p_right = precision_at_term(exact.series, p, split.middle);
    return split.stage == Stage::swap_top
               ? bsplit_combine_swap(heap, left, right, p_left, p_right, split.levels)
               : bsplit_combine(heap, left, right, p_left, p_right, split.levels);
  }
};

// The products of the whole series to p words, with zero for P, planned for free_bytes of the
// heap. With swapping they may be on disk. The caller prints the term count.
template <class Series>
typename FloatEngine<Series>::Products sum_series(AllocationHeap* heap, const Series& series,
                                                  u64 free_bytes, u64 p,
                                                  const SumOptions& options) {
  const FloatEngine<Series> engine = {{series}, p};
  const u64 terms = term_count(series, p);
  if (terms < planned_series_terms) return split_serial(heap, engine, {0, terms, true});

  const auto sum_piece = [&](const TermRange& range, const SeriesChunk& chunk) {
    if (chunk.level > 0 || range.last) {
      return sum_ram(heap, engine, range, chunk.ram_split_depth, options.thread_depth);
    }
    return engine.from_exact(
        sum_ram(heap, engine.exact, range, chunk.ram_split_depth, options.thread_depth), range);
  };
  SeriesPlan plan = plan_chunks(series, free_bytes, p, options.thread_depth, options.mode);
  return sum_chunks(heap, engine, &plan, options, sum_piece);
}

}  // namespace vandrelith
