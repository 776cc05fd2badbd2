// The engine of Series C keeps each merge to the precision that the terms from its range on still
// need; its top splits balance the sizes of Q, the rest cut at the midpoint. Series of 100 terms or
// more are planned in chunks within half the free heap.

#include "constants/euler/c_series.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "constants/euler/ab_engine.h"
#include "constants/series/chunked_sum.h"
#include "constants/series/cost_model.h"
#include "runtime/fatal.h"

namespace vandrelith {
namespace {

// A chunk needs about this many words of heap per word o of its precision: in the merge at its
// top, seven numbers of up to o words live at once (T, Q and P of both halves and one result), and
// a product's scratch takes about 9 more per word at the sizes of the NTT, where the budget
// matters; one is left over. Small chunks need more per word, but little in all.
constexpr double chunk_words_per_word = 17.0;

// Ranges of fewer terms are merged at the precision of the whole sum: their products have at most
// four leaf factors, a dozen words, too short for truncation to save anything, and
// precision_at() would cost two logarithms a merge.
constexpr u64 full_precision_terms = 5;

// (ln(x + 1) - 1)(x + 1.5): Stirling's ln (x + 1)! without its constant c (planning.h).
double stirling_growth(double x) { return (std::log(x + 1) - 1) * (x + 1.5); }

// ln t_j = 3 ln (2j)! - 4 ln j! - 2j ln(16n) brings the constant c in three times and takes it
// out four times. Each is added on its own, in this order, so that the sizes round as they always
// have: another order could move a term count.
constexpr double three_c = 3 * stirling_constant;
constexpr double four_c = 4 * stirling_constant;

// q_j = j 2^(2k+5) brings (2k + 5) ln 2 nats beside the factorial.
constexpr double q_nats_per_k = 2 * std::numbers::ln2;
constexpr double q_nats_fixed = 5 * std::numbers::ln2;

struct CorrectionEngine {
  using Products = Pqt<BigFloat>;
  static constexpr u64 leaf_terms = 1;

  u32 k;
  u64 c;  // the precision of the whole sum

  u64 precision_at(u64 j) const {
    const i64 words = i64(c) + euler_c_term_size(k, j);
    return words < 0 ? 0 : std::min({u64(words), c, unlimited_precision});
  }

  Products leaf(AllocationHeap* heap, const TermRange& range) const {
    return euler_c_leaf(heap, k, range.end, !range.last);
  }

  // Below the tops the terms of a range are close enough in size for the midpoint.
  u64 split_point(const TermRange& range, Stage stage) const {
    if (stage == Stage::serial || stage == Stage::threaded) return range.midpoint();
    return euler_c_split_point(k, range.start, range.end);
  }

  Products merge(AllocationHeap* heap, Products* left, Products* right, const Split& split) const {
    const bool few = split.stage == Stage::serial && split.range.terms() < full_precision_terms;
    const u64 start = few ? c : precision_at(split.range.start);
    const u64 middle = few ? c : precision_at(split.middle);
    return split.stage == Stage::swap_top
               ? bsplit_combine_swap(heap, left, right, start, middle, split.levels)
               : bsplit_combine(heap, left, right, start, middle, split.levels);
  }
};

}  // namespace

i64 euler_c_term_size(u32 k, u64 j) {
  const double x = double(j);
  const double words = 3 * stirling_growth(2 * x) + three_c - 4 * stirling_growth(x) - four_c -
                       double(2 * j * (u64(k) + 4)) * std::numbers::ln2;
  return i64(words * words_per_nat);
}

u64 euler_c_term_count(u32 k, i64 p) {
  u64 lo = 1;
  u64 hi = u64{2} << k;
  while (hi - lo > 1) {
    const u64 middle = (lo + hi) / 2;
    const i64 s = euler_c_term_size(k, middle);
    if (s == -p) return middle;
    (s < -p ? hi : lo) = middle;
  }
  return hi;
}

double euler_c_q_size(u32 k, u64 x) {
  const double nats_per_term = double(k) * q_nats_per_k + q_nats_fixed;
  return (stirling(double(x)) + double(x) * nats_per_term) * words_per_nat;
}

// Exact: (2j - 1)^3 has three times the words of j.
Pqt<BigFloat> euler_c_leaf(AllocationHeap* heap, u32 k, u64 j, bool with_p) {
  Pqt<BigFloat> leaf;
  auto& [T, Q, P] = leaf;
  bigfloat_set_u64(heap, &T, 2 * j - 1);
  bigfloat_square(heap, &T, &Q, unlimited_precision, 0);
  bigfloat_mul_inplace(heap, &T, &Q, unlimited_precision, 0);
  bigfloat_release(&Q);
  bigfloat_set_u64(heap, &Q, j);
  bigfloat_mul_pow2(heap, &Q, 2 * i64(k) + 5);
  if (with_p) bigfloat_copy(heap, &T, &P);
  return leaf;
}

u64 euler_c_split_point(u32 k, u64 a, u64 b) {
  return balanced_split_point(a, b, [&](u64 x) { return euler_c_q_size(k, x); });
}

u64 euler_c_chunk_end(u32 k, u64 start, u64 upper, u64 growth, u32 level) {
  const double target = euler_c_q_size(k, start) + double(growth << level);
  return first_term_where(start, upper, [&](u64 x) { return euler_c_q_size(k, x) >= target; });
}

Pqt<BigFloat> euler_c_split(AllocationHeap* heap, u64 a, u64 b, bool last, u64 c, u32 k,
                            u32 depth) {
  return split_threaded(heap, CorrectionEngine{k, c}, {a, b, last}, depth);
}

// Half the free heap is the budget, and the first chunks start with one serial halving.
SeriesPlan euler_c_plan_chunks(u64 free_bytes, u64 p, u32 k, ComputationMode mode) {
  const u64 terms = euler_c_term_count(k, i64(p));
  const PlanLimits limits = {free_bytes / 2, 1, mode};
  return plan_falling_terms(0, terms, p, limits, [&](u64 start, u32 level) {
    const u64 q = u64(std::max<i64>(0, i64(p) + euler_c_term_size(k, start)));
    const u64 end = euler_c_chunk_end(k, start, terms, 2 * q, level);
    return ChunkEstimate{q, end, (u64(double(q) * chunk_words_per_word) * 4) << level};
  });
}

Pqt<BigFloat> euler_c_series(AllocationHeap* heap, u64 p, u32 k, u32 t, ComputationMode mode,
                             bool print) {
  if (heap == nullptr) fatal_message("Allocation Heap required for this function.");
  const u64 free_bytes = heap_free_space(heap);
  const u64 terms = euler_c_term_count(k, i64(p));
  if (print) print_term_count("Series C:  ", terms);

  const CorrectionEngine engine = {k, p};
  if (terms < planned_series_terms) return split_serial(heap, engine, {0, terms, true});
  SeriesPlan plan = euler_c_plan_chunks(free_bytes, p, k, mode);
  return sum_chunks(heap, engine, &plan, {t, mode, print},
                    [&](const TermRange& range, const SeriesChunk& chunk) {
                      return sum_ram(heap, engine, range, euler_ram_halvings(chunk, t), t);
                    });
}

}  // namespace vandrelith
