// Sizing a step of the stress test to a worker's heap.
//
// The estimate grows with the digits, so the largest size that fits is found by doubling and then
// bisection. The search starts at 1,048,576 digits, which keeps every step long enough to load the
// machine; where even that does not fit, it halves instead, since a size that the heap cannot hold
// would end the test in an allocation failure rather than in a verdict on the machine.

#include <algorithm>

#include "frontend/settings.h"
#include "frontend/stress_test.h"
#include "runtime/fatal.h"

namespace vandrelith {
namespace {

constexpr u64 first_stress_digits = u64{1} << 20;

}  // namespace

StressSize fit_digits_to_budget(AllocationHeap* heap, ConstantId id, u32 algorithm, u64 budget) {
  ComputeSettings trial;
  init_settings(heap, &trial);
  select_constant(heap, &trial, id);
  normalize_settings(&trial);
  trial.algorithm = algorithm;
  normalize_settings(&trial);

  // Sizes at or above max_digits count as too large; so does a precision that the record refuses.
  const auto fits = [&](u64 digits) {
    if (digits >= trial.max_digits) return false;
    if (const char* const refusal = set_decimal_digits(&trial, digits)) fatal_message(refusal);
    return memory_in_mode(trial, ComputationMode::ram_only) < budget;
  };

  // Invariant from here on: lo fits and hi does not.
  u64 lo = first_stress_digits;
  u64 hi = lo;
  if (fits(lo)) {
    do {
      lo = hi;
      hi = std::min(2 * hi, trial.max_digits);
    } while (fits(hi));
  } else {
    do {
      hi = lo;
      lo /= 2;
    } while (!fits(lo));
  }
  while (hi - lo > 1) {
    const u64 mid = lo + (hi - lo) / 2;
    (fits(mid) ? lo : hi) = mid;
  }

  if (const char* const refusal = set_decimal_digits(&trial, lo)) fatal_message(refusal);
  const StressSize size = {lo, trial.parameter};
  destroy_settings(&trial);
  return size;
}

}  // namespace vandrelith
