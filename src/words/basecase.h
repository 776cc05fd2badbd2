// Schoolbook products. Lengths are at least 1; out overlaps no operand and is written completely.

#pragma once

#include "platform/types.h"

namespace vandrelith {

// out[0, a + b) = p * q, with the lengths in either order.
void basecase_mul(const u32* p, usize a, const u32* q, usize b, u32* out);

// out[0, 2n) = p * q, and p^2.
void basecase_mul_n(const u32* p, const u32* q, usize n, u32* out);
void basecase_square(const u32* p, usize n, u32* out);

}  // namespace vandrelith
