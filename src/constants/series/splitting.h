// The shape of every binary splitting, whatever it multiplies. From the top down:
//
//   sum_swap        halves one after the other, the finished one waiting on disk
//   sum_ram         halves one after the other, the heap compacted after each
//   split_threaded  halves side by side, each in half of the heap
//   split_serial    plain recursion, down to the leaves
//
// An engine is a record that says what the products of a range are:
//
//   using Products = std::array<BigFloat or ShiftedInt, count>;
//   static constexpr u64 leaf_terms;  // the longest range that leaf() takes
//   Products leaf(AllocationHeap* heap, const TermRange& range) const;
//   u64 split_point(const TermRange& range, Stage stage) const;  // from balanced_split_terms up
//   Products merge(AllocationHeap* heap, Products* left, Products* right, const Split& split)
//   const;
//
// A merge consumes its halves.

#pragma once

#include <algorithm>
#include <array>
#include <tuple>

#include "bignum/bigfloat.h"
#include "bignum/multiply.h"
#include "bignum/shifted_int.h"
#include "runtime/fork_join.h"

namespace vandrelith {

// A shorter range is cut at its midpoint, since its terms are all about the same size.
inline constexpr u64 balanced_split_terms = 100;

// A shorter range is not worth a thread, a compaction or a swap file.
inline constexpr u64 long_range_terms = 1000;

// A depth of serial halvings that only the length of the range limits.
inline constexpr u32 unlimited_depth = 64;

// The thread splits of a series in threading mode k: twice as many threads as processors, because
// the halves never take quite the same time.
constexpr u32 series_thread_depth(u32 k) { return k == 0 ? 0 : k + 1; }

// The terms start + 1 .. end.
struct TermRange {
  u64 start;
  u64 end;
  bool last = false;  // no range follows, so a product that only scales later terms may be left 0

  u64 terms() const { return end - start; }
  u64 midpoint() const { return (start + end) / 2; }
};

enum class Stage { serial, threaded, ram_top, swap_top };

// A range cut in two.
struct Split {
  TermRange range;
  u64 middle;
  Stage stage;  // at swap_top the merge keeps its numbers on disk
  u32 levels;   // how many times a product of the merge may fork

  TermRange left() const { return {range.start, middle}; }
  TermRange right() const { return {middle, range.end, range.last}; }
};

template <class Engine>
Split split_range(const Engine& engine, const TermRange& range, Stage stage, u32 thread_depth) {
  const u64 middle =
      range.terms() < balanced_split_terms ? range.midpoint() : engine.split_point(range, stage);
  return {range, middle, stage, std::min(thread_depth, thread_levels)};
}

template <usize count>
void products_compact(std::array<ShiftedInt, count>* products) {
  std::apply([](auto&... x) { shiftedint_compact(&x...); }, *products);
}

template <usize count>
void products_compact(std::array<BigFloat, count>* products) {
  std::apply([](auto&... x) { bigfloat_compact(&x...); }, *products);
}

template <usize count>
void products_swap_out(std::array<BigFloat, count>* products) {
  for (BigFloat& x : *products) bigfloat_swap_out(&x);
}

template <class Engine>
typename Engine::Products split_serial(AllocationHeap* heap, const Engine& engine,
                                       const TermRange& range) {
  if (range.terms() <= Engine::leaf_terms) return engine.leaf(heap, range);
  const Split split = split_range(engine, range, Stage::serial, 0);
  auto left = split_serial(heap, engine, split.left());
  auto right = split_serial(heap, engine, split.right());
  return engine.merge(heap, &left, &right, split);
}

// Runs on up to 2^thread_depth threads.
template <class Engine>
typename Engine::Products split_threaded(AllocationHeap* heap, const Engine& engine,
                                         const TermRange& range, u32 thread_depth) {
  if (thread_depth == 0 || range.terms() < long_range_terms) {
    return split_serial(heap, engine, range);
  }
  const Split split = split_range(engine, range, Stage::threaded, thread_depth);
  typename Engine::Products left, right;
  const auto half = [&](auto* products, TermRange terms) {
    return [=, &engine](AllocationHeap* half_heap) {
      *products = split_threaded(half_heap, engine, terms, thread_depth - 1);
    };
  };
  fork_join_heaps(heap, u32(left.size()), half(&left, split.left()), half(&right, split.right()));
  return engine.merge(heap, &left, &right, split);
}

// Halves the range `depth` times before the threads start, which divides what they need by 2^depth.
template <class Engine>
typename Engine::Products sum_ram(AllocationHeap* heap, const Engine& engine,
                                  const TermRange& range, u32 depth, u32 thread_depth) {
  if (depth == 0 || range.terms() < long_range_terms) {
    return split_threaded(heap, engine, range, thread_depth);
  }
  const Split split = split_range(engine, range, Stage::ram_top, thread_depth);
  auto left = sum_ram(heap, engine, split.left(), depth - 1, thread_depth);
  products_compact(&left);
  auto right = sum_ram(heap, engine, split.right(), depth - 1, thread_depth);
  products_compact(&right);
  return engine.merge(heap, &left, &right, split);
}

// Halves the range `depth` times and has sum_piece(range) sum each piece in RAM, with all of the
// heap to itself.
template <class Engine, class SumPiece>
typename Engine::Products sum_swap(AllocationHeap* heap, const Engine& engine,
                                   const TermRange& range, u32 depth, u32 thread_depth,
                                   const SumPiece& sum_piece) {
  if (depth == 0 || range.terms() < long_range_terms) return sum_piece(range);
  const Split split = split_range(engine, range, Stage::swap_top, thread_depth);
  auto left = sum_swap(heap, engine, split.left(), depth - 1, thread_depth, sum_piece);
  products_swap_out(&left);
  auto right = sum_swap(heap, engine, split.right(), depth - 1, thread_depth, sum_piece);
  return engine.merge(heap, &left, &right, split);
}

}  // namespace vandrelith
