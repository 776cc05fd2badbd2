// The element-by-element products between the forward and the inverse transforms.

#pragma once

#include "transforms/ntt/array.h"

namespace vandrelith {

struct PointwisePlan;

// x = x * y for any two elements in normal form.
void ntt_mul_element(u32* x, const u32* y, usize n, u32* scratch, const PointwisePlan& plan);

// x[j] = x[j]^2 and x[j] = x[j] * y[j], on up to 2^depth threads. The scratch holds 2^depth times
// what the plan needs, and is aligned as the plan needs.
void ntt_pointwise_square_parallel(const NttArray& x, u32* scratch, const PointwisePlan& plan,
                                   u32 depth);
void ntt_pointwise_mul_parallel(const NttArray& x, const NttArray& y, u32* scratch,
                                const PointwisePlan& plan, u32 depth);

}  // namespace vandrelith
