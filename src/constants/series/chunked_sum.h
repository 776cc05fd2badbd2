// Summing a series along its plan, for any engine on BigFloats (see splitting.h).
//
// The chunks are taken from the last to the first. Each is merged, as the left half, with the sum
// of all that follows it, which therefore never needs more than the precision at the chunk's end.

#pragma once

#include <string_view>

#include "bignum/series_plan.h"
#include "constants/series/splitting.h"

namespace vandrelith {

// A shorter series is summed in one piece, without its plan.
inline constexpr u64 planned_series_terms = 100;

struct SumOptions {
  u32 thread_depth;
  ComputationMode mode;
  bool print;
};

// The heading, the count and " terms".
void print_term_count(std::string_view heading, u64 terms);

// Shows "Summing...  " and the percentage done.
void print_summing(u64 done, u64 terms);

// Sums the terms of the plan, which has at least one row, and releases it. sum_piece(range, chunk)
// sums all or part of a chunk in RAM; the range is marked last in the last chunk.
template <class Engine, class SumPiece>
typename Engine::Products sum_chunks(AllocationHeap* heap, const Engine& engine, SeriesPlan* plan,
                                     const SumOptions& options, const SumPiece& sum_piece) {
  const SeriesChunk* chunk = plan->rows + plan->count - 1;
  if (options.print) print_summing(0, plan->end);
  auto sum = sum_piece(TermRange{chunk->start, chunk->end, true}, *chunk);

  while (chunk != plan->rows) {
    --chunk;
    if (options.print) print_summing(plan->end - chunk->end, plan->end);
    if (chunk->swap_split_depth != 0) products_swap_out(&sum);
    auto products = sum_swap(heap, engine, {chunk->start, chunk->end}, chunk->swap_split_depth,
                             options.thread_depth,
                             [&](const TermRange& range) { return sum_piece(range, *chunk); });
    if (!chunk->disk) products_compact(&products);

    const Split split = {.range = {chunk->start, plan->end, true},
                         .middle = chunk->end,
                         .stage = chunk->disk ? Stage::swap_top : Stage::ram_top,
                         .levels = std::min(options.thread_depth, thread_levels)};
    sum = engine.merge(heap, &products, &sum, split);
    products_compact(&sum);
  }
  series_plan_release(plan);
  return sum;
}

}  // namespace vandrelith
