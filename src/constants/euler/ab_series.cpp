// The falling half is summed from its last chunk back, each chunk joined on the left of all that
// follows it, so the running sum never needs more than the precision at the chunk's end. The rising
// half is summed from its first chunk up, each chunk joined on the right: all its chunks need the
// full precision, and the running sum is the smaller operand of every merge.

#include "constants/euler/ab_series.h"

#include "constants/euler/ab_engine.h"
#include "constants/euler/ab_model.h"
#include "constants/series/chunked_sum.h"
#include "runtime/fatal.h"

namespace vandrelith {
namespace {

struct Half {
  AllocationHeap* heap;
  EulerEngine engine;
  u32 thread_depth;
  ComputationMode mode;
  bool print;

  bool swapping() const { return mode != ComputationMode::ram_only; }

  EulerProducts sum_in_ram(const TermRange& range, const SeriesChunk& chunk) const {
    return sum_ram(heap, engine, range, euler_ram_halvings(chunk, thread_depth), thread_depth);
  }

  EulerProducts sum_chunk(const TermRange& range, const SeriesChunk& chunk) const {
    return sum_swap(heap, engine, range, chunk.swap_split_depth, thread_depth,
                    [&](const TermRange& piece) { return sum_in_ram(piece, chunk); });
  }
};

EulerProducts sum_falling(const Half& half) {
  const EulerEngine& engine = half.engine;
  SeriesPlan plan = euler_falling_plan_chunks(heap_free_space(half.heap), engine.p, engine.k,
                                              engine.largest, half.thread_depth, half.mode);
  return sum_chunks(half.heap, engine, &plan, {half.thread_depth, half.mode, half.print},
                    [&](const TermRange& range, const SeriesChunk& chunk) {
                      return half.sum_in_ram(range, chunk);
                    });
}

EulerProducts sum_rising(const Half& half, u64 terms) {
  const EulerEngine& engine = half.engine;
  const u64 n = u64{1} << engine.k;
  if (n < planned_series_terms && !half.swapping()) {
    return split_serial(half.heap, engine, TermRange{0, n});
  }
  SeriesPlan plan = euler_rising_plan_chunks(heap_free_space(half.heap), engine.p, engine.k,
                                             half.thread_depth, half.mode);
  const SeriesChunk* chunk = plan.rows + plan.count - 1;
  if (half.print) print_summing(terms - n, terms);
  EulerProducts sum = half.sum_chunk({chunk->start, chunk->end}, *chunk);

  while (chunk != plan.rows) {
    --chunk;
    if (half.print) print_summing(terms - n + chunk->start, terms);
    if (chunk->swap_split_depth != 0) products_swap_out(&sum);
    EulerProducts products = half.sum_chunk({chunk->start, chunk->end}, *chunk);
    const Split split = {.range = {0, chunk->end},
                         .middle = chunk->start,
                         .stage = chunk->disk ? Stage::swap_top : Stage::ram_top,
                         .levels = std::min(half.thread_depth, thread_levels)};
    sum = engine.merge(half.heap, &sum, &products, split);
    products_compact(&sum);
  }
  series_plan_release(&plan);
  return sum;
}

}  // namespace

EulerSums euler_series_ab(AllocationHeap* heap, u64 p, u32 k, u32 t, ComputationMode mode,
                          bool print) {
  if (heap == nullptr) fatal_message("Allocation Heap required for this function.");
  const i64 largest = euler_largest_term(k);
  const u64 terms = euler_term_count(k, i64(p), largest);
  if (print) print_term_count("Series A and B:  ", terms);

  Half half = {heap, {false, k, p, largest}, series_thread_depth(t), mode, print};
  EulerProducts falling = sum_falling(half);
  bigfloat_set_aside(mode, &falling[1], &falling[2], &falling[3]);
  half.engine.rising = true;
  EulerProducts rising = sum_rising(half, terms);
  bigfloat_set_aside(mode, &rising[0], &rising[1], &rising[2], &rising[3]);

  const EulerMergePrecisions whole = {p, p, p, p, p};
  EulerProducts sums = euler_merge(heap, &rising, &falling, whole, false,
                                   std::min(t, thread_levels), half.swapping());
  return {sums[1], sums[2], sums[3]};
}

}  // namespace vandrelith
