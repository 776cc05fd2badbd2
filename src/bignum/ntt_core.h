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

// The first two steps of a square: fills the array with the transform of x^2.
void ntt_transform_square(const NttSource& x, const NttArray& array, const NttWorkspace& work);

}  // namespace vandrelith
