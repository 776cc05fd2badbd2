// One product by one Hybrid Number-Theoretic Transform of given parameters.
//
// The first pass reads the operands and the last one writes the product, so nothing is copied, and
// out may be the operands' own memory. The cyclic product alone is recombined inside its array and
// copied out from there.

#pragma once

#include "runtime/heap.h"
#include "transforms/ntt/parameters.h"
#include "transforms/ntt/pointwise_plan.h"
#include "transforms/ntt/transform.h"

namespace vandrelith {

// What the threads of one product need besides the arrays.
struct NttWorkspace {
  const u32 depth;
  const PointwisePlan plan;
  const ScratchArray<u32> transform_scratch;
  const ScratchArray<u32> element_scratch;

  NttWorkspace(AllocationHeap* heap, NttParams params, u32 levels, const PointwisePlan& pointwise);
};

// out = words [skip, a + b) of x * y, and [skip, 2a) of x^2, for parameters that hold the whole
// product. False if it failed its check.
[[nodiscard]] bool ntt_mul_core(AllocationHeap* heap, const u32* x, usize a, const u32* y, usize b,
                                u32* out, usize skip, const TwiddleTables* tables, NttParams params,
                                u32 levels);
// out[0, M) = x * y modulo B^M - 1, M = params.capacity(), where all ones also stands for zero, for
// operands of at most M words each. False if it failed its check.
[[nodiscard]] bool ntt_mul_cyclic_core(AllocationHeap* heap, const u32* x, usize a, const u32* y,
                                       usize b, u32* out, const TwiddleTables* tables,
                                       NttParams params, u32 levels);
[[nodiscard]] bool ntt_square_core(AllocationHeap* heap, const u32* x, usize a, u32* out,
                                   usize skip, const TwiddleTables* tables, NttParams params,
                                   u32 levels);

// out1[0, n1 + nb) = a1 * b and out2[0, n2 + nb) = a2 * b, for parameters that hold both products:
// b is transformed once, and each of its elements once for both element products. Says of each
// product whether it passed its check. The outputs overlap nothing that the products read.
struct NttPairChecks {
  bool first;
  bool second;
};
[[nodiscard]] NttPairChecks ntt_mul_pair_core(AllocationHeap* heap, const u32* b, usize nb,
                                              const u32* a1, usize n1, u32* out1, const u32* a2,
                                              usize n2, u32* out2, const TwiddleTables* tables,
                                              NttParams params, u32 levels);

// The first two steps of a square: fills the array with the transform of x^2.
void ntt_transform_square(const NttSource& x, const NttArray& array, const NttWorkspace& work);

}  // namespace vandrelith
