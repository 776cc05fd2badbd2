// The element-by-element products between the forward and the inverse transforms.

#pragma once

#include "transforms/ntt/array.h"

namespace vandrelith {

struct PointwisePlan;

// x = x^2 and x = x * y for any elements in normal form.
void ntt_square_element(u32* x, usize n, u32* scratch, const PointwisePlan& plan);
void ntt_mul_element(u32* x, const u32* y, usize n, u32* scratch, const PointwisePlan& plan);

// x1 = x1 * factor and x2 = x2 * factor, which transforms the factor once for both.
void ntt_mul_element_pair(const u32* factor, u32* x1, u32* x2, usize n, u32* scratch,
                          const PointwisePlan& plan);

// The rows that the forward transforms of the operands left undone, all with the same k (see
// ntt_forward_from_words_leaving_rows), and ntt_scratch_words(n, depth) words of scratch for them.
// k = 0 means none.
struct NttRowsLeft {
  u32 k = 0;
  u32* scratch = nullptr;
};

// x[j] = x[j]^2 and x[j] = x[j] * y[j], on up to 2^depth threads. The scratch holds 2^depth times
// what the plan needs, and is aligned as the plan needs. Each thread first finishes the rows left
// in its elements.
void ntt_pointwise_square_parallel(const NttArray& x, u32* scratch, const PointwisePlan& plan,
                                   u32 depth, const NttRowsLeft& rows = {});
void ntt_pointwise_mul_parallel(const NttArray& x, const NttArray& y, u32* scratch,
                                const PointwisePlan& plan, u32 depth, const NttRowsLeft& rows = {});

// x1[j] = x1[j] * factor[j] and x2[j] = x2[j] * factor[j], likewise; rows are left in all three.
void ntt_pointwise_mul_pair_parallel(const NttArray& factor, const NttArray& x1, const NttArray& x2,
                                     u32* scratch, const PointwisePlan& plan, u32 depth,
                                     const NttRowsLeft& rows = {});

}  // namespace vandrelith
