// Every size comes from Stirling's ln x!, its constant included. A chunk is charged its own
// products and its merge into the running sum: the larger of the series' and one product's scratch,
// and 44 bytes for each word of its precision.

#include "constants/euler/ab_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bignum/multiply.h"
#include "bignum/series_memory.h"
#include "constants/series/cost_model.h"
#include "constants/series/factorial.h"

namespace vandrelith {
namespace {

// Stirling's value of ln x!.
double ln_factorial(double x) { return (std::log(x) - 1) * (x + 0.5) + stirling_constant; }

// The scratch of the products of a chunk that needs q words, with the merge into the running sum.
u64 merge_bytes(u64 q, u32 t) {
  return std::max(series_memory_levels(q, t, 1, 1), mul_memory(q + series_slack_words, t)) +
         44 * q + 1;
}

PlanLimits limits_of(u64 free_bytes, u64 p, u32 t, ComputationMode mode) {
  return {free_bytes, first_ram_split_depth(p, t), mode};
}

}  // namespace

double euler_term_size(u32 k, u64 j) {
  const double x = double(j);
  return (double(u64(k) * j) * std::numbers::ln2 - ln_factorial(x)) * (2 * words_per_nat);
}

i64 euler_largest_term(u32 k) { return i64(euler_term_size(k, u64{1} << k)); }

u64 euler_precision_at_term(u64 p, u32 k, i64 largest, u64 j) {
  const i64 words = i64(p) + i64(euler_term_size(k, j)) - largest;
  if (words < 0) return 0;
  return std::min({u64(words), p, unlimited_precision});
}

u64 euler_term_count(u32 k, i64 p, i64 largest) {
  const i64 target = largest - p;
  const auto size = [&](u64 m) { return i64(euler_term_size(k, m)); };
  u64 lo = u64{1} << k;
  u64 hi = lo;
  while (size(hi) > target) hi *= 2;
  // Not always the first index past the target: an exact hit ends the search at once.
  while (hi - lo > 1) {
    const u64 middle = (lo + hi) / 2;
    const i64 s = size(middle);
    if (s == target) return middle;
    (s < target ? hi : lo) = middle;
  }
  return hi;
}

double euler_rising_growth(u32 k, u64 m) {
  return (ln_factorial(double(m + 1)) + double(u64(2 * k) * m) * std::numbers::ln2) * words_per_nat;
}

double euler_products_size(u32 k, u64 m) {
  return 2 * euler_rising_growth(k, m) + factorial_size(m);
}

double euler_range_size(u64 a, u64 b) { return 28 * (factorial_size(b) - factorial_size(a)); }

u64 euler_rising_split_point(u32 k, u64 lo, u64 hi) {
  return balanced_split_point(lo, hi, [&](u64 m) { return euler_rising_growth(k, m); });
}

u64 euler_rising_chunk_start(u32 k, u64 hi, u64 p) {
  const double target = euler_rising_growth(k, hi) - double(p);
  if (!(target >= 0)) return 0;
  const u64 first =
      first_term_where(0, hi, [&](u64 m) { return euler_rising_growth(k, m) >= target; });
  return first - 1;
}

u64 euler_falling_chunk_end(u32 k, u64 start, u64 terms, u64 p, i64 largest, u32 level) {
  const double base = 3 * factorial_size(start);
  return first_term_where(start, terms, [&](u64 m) {
    // Where the terms no longer reach the precision, the wrapped value stretches the chunk to N.
    const u64 needed = u64(i64(p) + i64(euler_term_size(k, m)) - largest) << level;
    return 3 * factorial_size(m) >= double(needed) + base;
  });
}

u64 euler_rising_chunk_bytes(u64 p, u32 k, u64 start, u64 end, u32 t) {
  const double words = euler_products_size(k, end) - euler_products_size(k, start);
  return merge_bytes(p, t) + u64(4 * words);
}

u64 euler_falling_chunk_bytes(u64 q, u64 start, u64 end, u32 t) {
  return merge_bytes(q, t) + u64(euler_range_size(start, end));
}

SeriesPlan euler_rising_plan_chunks(u64 free_bytes, u64 p, u32 k, u32 t, ComputationMode mode) {
  const u64 n = u64{1} << k;
  const PlanLimits limits = limits_of(free_bytes, p, t, mode);
  SeriesPlan plan = {0, n};
  for (u64 end = n; end != 0;) {
    const u64 start = euler_rising_chunk_start(k, end, p);
    SeriesChunk chunk = {.precision = p, .start = start, .end = end};
    fit_chunk(&chunk, euler_rising_chunk_bytes(p, k, start, end, t), limits);
    series_plan_push(&plan, chunk);
    end = start;
  }
  return plan;
}

SeriesPlan euler_falling_plan_chunks(u64 free_bytes, u64 p, u32 k, i64 largest, u32 t,
                                     ComputationMode mode) {
  const u64 n = u64{1} << k;
  const u64 terms = euler_term_count(k, i64(p), largest);
  if (n >= terms) return {n, terms};
  return plan_falling_terms(
      n, terms, p, limits_of(free_bytes, p, t, mode), [&](u64 start, u32 level) {
        const i64 q = std::max<i64>(0, i64(p) + i64(euler_term_size(k, start)) - largest);
        const u64 end = euler_falling_chunk_end(k, start, terms, p, largest, level);
        return ChunkEstimate{u64(q), end,
                             euler_falling_chunk_bytes(u64(q), start, end, t) << level};
      });
}

}  // namespace vandrelith
