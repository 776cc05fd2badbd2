// The size search of the stress test: the largest size whose estimate stays below the budget, from
// 1,048,576 digits up, and below that only when 1,048,576 digits do not fit.

#include "frontend/settings.h"
#include "frontend/stress_test.h"
#include "support/harness.h"

namespace vandrelith {
namespace {

u64 estimate(ConstantId id, u32 algorithm, u64 digits, u32* parameter) {
  ComputeSettings trial;
  init_settings(nullptr, &trial);
  select_constant(nullptr, &trial, id);
  trial.algorithm = algorithm;
  EXPECT_EQ(set_decimal_digits(&trial, digits), nullptr);
  const u64 bytes = memory_in_mode(trial, ComputationMode::ram_only);
  *parameter = trial.parameter;
  destroy_settings(&trial);
  return bytes;
}

TEST(StressSize, TakesTheLargestSizeBelowTheBudgetAndLeavesTheHeapAsItWas) {
  AllocationHeap heap;
  heap_create(nullptr, &heap, u64{1} << 20);
  using Case = std::tuple<ConstantId, u32, u64>;
  // 30 MiB is the sizing budget at the smallest limit; 2 MiB fits none of them 1,048,576 digits.
  for (const auto& [id, algorithm, budget] :
       {Case{ConstantId::pi, 0, 30 << 20}, Case{ConstantId::e, 1, 30 << 20},
        Case{ConstantId::zeta3, 0, 30 << 20}, Case{ConstantId::catalan, 1, 30 << 20},
        Case{ConstantId::euler, 0, 30 << 20}, Case{ConstantId::euler, 1, 30 << 20},
        Case{ConstantId::log10, 1, 2 << 20}, Case{ConstantId::euler, 0, 2 << 20},
        Case{ConstantId::pi, 0, u64{1} << 30}}) {
    SCOPED_TRACE(testing::Message() << u32(id) << " " << algorithm << " " << budget);
    const StressSize size = fit_digits_to_budget(&heap, id, algorithm, budget);
    EXPECT_EQ(heap.block_count, 0u);
    u32 parameter;
    EXPECT_LT(estimate(id, algorithm, size.digits, &parameter), budget);
    EXPECT_EQ(size.parameter, parameter);
    u32 unused;
    EXPECT_GE(estimate(id, algorithm, size.digits + 1, &unused), budget);
    EXPECT_EQ(size.digits >= u64{1} << 20, budget >= u64{30} << 20);
  }
  heap_destroy(&heap);
}

}  // namespace
}  // namespace vandrelith
