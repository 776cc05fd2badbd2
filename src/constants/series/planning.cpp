// How deep each chunk of a plan splits in RAM and on disk, and how the later chunks spend the
// memory that the falling precision frees.

#include "constants/series/planning.h"

#include "bignum/series_memory.h"

namespace vandrelith {

// One, or two where the threads would bring the numbers down to the FFT, which needs more memory.
u32 first_ram_split_depth(u64 p, u32 thread_depth) {
  return forks_reach_fft(halved_words(p + series_slack_words), thread_depth + 1) ? 2 : 1;
}

void fit_chunk(SeriesChunk* chunk, u64 bytes, const PlanLimits& limits) {
  chunk->ram_split_depth = limits.ram_split_depth;
  if (limits.mode == ComputationMode::ram_only) return;
  for (; bytes > limits.free_bytes; bytes /= 2) ++chunk->swap_split_depth;
  chunk->disk = 2 * bytes > limits.free_bytes;
}

// Each time the precision has halved, so has the memory that a chunk needs. The later chunks spend
// the gain first on one serial halving less, then on doubling their length.
SeriesPlan plan_falling_terms(u64 first, u64 end, u64 p, PlanLimits limits,
                              const std::function<ChunkEstimate(u64 start, u32 level)>& chunk_at) {
  SeriesPlan plan = {first, end};
  u64 next_halving = p / 2;
  u32 level = 0;
  for (u64 start = first; start < end;) {
    const ChunkEstimate estimate = chunk_at(start, level);
    SeriesChunk chunk = {
        .precision = estimate.precision, .start = start, .end = estimate.end, .level = level};
    if (level == 0) fit_chunk(&chunk, estimate.bytes, limits);
    series_plan_push(&plan, chunk);

    for (; chunk.precision < next_halving; next_halving /= 2) {
      if (chunk.disk) continue;
      if (limits.ram_split_depth > 0) {
        --limits.ram_split_depth;
      } else {
        ++level;
      }
    }
    start = chunk.end;
  }
  return plan;
}

}  // namespace vandrelith
