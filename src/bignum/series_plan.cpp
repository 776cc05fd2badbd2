// A plan's rows, in a block that doubles when it is full.

#include "bignum/series_plan.h"

#include <algorithm>

#include "runtime/heap.h"

namespace vandrelith {

void series_plan_push(SeriesPlan* plan, const SeriesChunk& row) {
  constexpr u64 first_capacity = 4;
  if (plan->count == plan->capacity) {
    plan->capacity = std::max(first_capacity, 2 * plan->capacity);
    SeriesChunk* const rows = heap_array<SeriesChunk>(nullptr, plan->capacity);
    std::copy_n(plan->rows, plan->count, rows);
    heap_aligned_free(plan->rows);
    plan->rows = rows;
  }
  plan->rows[plan->count++] = row;
}

void series_plan_release(SeriesPlan* plan) {
  heap_aligned_free(plan->rows);
  *plan = {plan->first, plan->end};
}

}  // namespace vandrelith
