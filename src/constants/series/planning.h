// What the cost models and planners of all series are made of. Sizes come from Stirling's formula,
// in doubles: no product is formed to plan a series.
//
// The exact products of a whole series are several times longer than the result. So the terms are
// cut into chunks whose products just reach the precision still needed, and the chunks are joined
// by truncated products.

#pragma once

#include <cmath>
#include <functional>

#include "bignum/bigfloat.h"
#include "bignum/series_plan.h"

namespace vandrelith {

// 1 / (32 ln 2): the length in words of a number, per unit of its natural logarithm.
inline constexpr double words_per_nat = 0.045084220027780106;

// c = ln(2 pi)/2 + 1/2 = ln(2 pi e)/2, the constant of Stirling's ln x! = (x + 1/2)(ln x - 1) + c.
inline constexpr double stirling_constant = 1.4189385332046727;

// ln((n + 1)!), which unlike Stirling's value for n! is defined at 0.
inline double stirling(double n) { return (std::log(n + 1) - 1) * (n + 1.5) + stirling_constant; }

// The first k in (low, high] at which reached(k) turns true for good, or high if there is none.
template <class Reached>
u64 first_term_where(u64 low, u64 high, Reached reached) {
  while (high - low > 1) {
    const u64 middle = (low + high) / 2;
    (reached(middle) ? high : low) = middle;
  }
  return high;
}

// The term that cuts (a, b] into halves of equal size, where size(k) is that of the terms up to k.
template <class Size>
u64 balanced_split_point(u64 a, u64 b, Size size) {
  const double mean = (size(a) + size(b)) / 2;
  return first_term_where(a, b, [&](u64 k) { return size(k) >= mean; });
}

// The serial halvings at the top of the first chunks, for a precision of p words.
u32 first_ram_split_depth(u64 p, u32 thread_depth);

// What a planner knows of the run.
struct PlanLimits {
  u64 free_bytes;
  u32 ram_split_depth;  // of the first chunk
  ComputationMode mode;
};

// Sets the depths and the disk flag of a chunk that would need `bytes` to be summed in RAM.
void fit_chunk(SeriesChunk* chunk, u64 bytes, const PlanLimits& limits);

struct ChunkEstimate {
  u64 precision;  // still needed at the start
  u64 end;
  u64 bytes;  // to sum it in RAM; read at level 0 only
};

// Plans the terms (first, end] of a series whose terms fall, at a precision of p words.
// chunk_at(start, level) describes the chunk that would start there.
SeriesPlan plan_falling_terms(u64 first, u64 end, u64 p, PlanLimits limits,
                              const std::function<ChunkEstimate(u64 start, u32 level)>& chunk_at);

}  // namespace vandrelith
