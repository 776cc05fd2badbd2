// The floating-point number that constants are computed in.
//
// A precision p is a count of words. Every operation keeps the top p + 3 words of its result and
// cuts the rest; nothing is rounded, and the three guard words absorb the cuts. Operands on disk
// are brought back into RAM as needed, which is why they are not const. An `out` is overwritten
// without being released and must not be an operand.

#pragma once

#include <concepts>
#include <utility>

#include "bignum/bigint.h"
#include "bignum/compact.h"

namespace vandrelith {

inline constexpr u64 guard_words = 3;

// 32 log10(2).
inline constexpr double decimal_digits_per_word = 9.632959861247397;

// How a precision is announced.
constexpr u64 decimal_digits_in(u64 words) {
  return 1 + u64(decimal_digits_per_word * double(words));
}

// Where a computation keeps its largest numbers. The values are those of the menu.
enum class ComputationMode : u32 { ram_only = 1, basic_swap = 2, advanced_swap = 3 };

// +-mantissa * B^exponent; {} is zero. Low words of the mantissa may be zero.
struct BigFloat {
  bool sign = true;  // true for zero and above
  i64 exponent = 0;
  BigInt mantissa = {};
};

inline bool bigfloat_is_zero(const BigFloat& x) { return x.mantissa.length == 0; }

// The position just above the top word: B^(top - 1) <= |x| < B^top.
inline i64 bigfloat_top(const BigFloat& x) { return x.exponent + i64(x.mantissa.length); }

inline void bigfloat_negate(BigFloat* x) { x->sign = !x->sign || bigfloat_is_zero(*x); }

template <std::same_as<BigFloat>... Numbers>
void bigfloat_release(Numbers*... numbers) {
  (bigint_release(&numbers->mantissa), ...);
}

// Releases x and gives it another value.
inline void bigfloat_replace(BigFloat* x, const BigFloat& value) {
  bigfloat_release(x);
  *x = value;
}

// Leaves the mantissas on the run's swap disks only.
template <std::same_as<BigFloat>... Numbers>
void bigfloat_swap_out(Numbers*... numbers) {
  (bigint_swap_out(nullptr, &numbers->mantissa, swap_disks), ...);
}

// The same when swapping, and nothing in Ram Only mode.
template <std::same_as<BigFloat>... Numbers>
void bigfloat_set_aside(ComputationMode mode, Numbers*... numbers) {
  if (mode != ComputationMode::ram_only) bigfloat_swap_out(numbers...);
}

// Slides the mantissas that are in RAM down in their heap.
template <std::same_as<BigFloat>... Numbers>
void bigfloat_compact(Numbers*... numbers) {
  compact_in_address_order(
      std::array{&numbers->mantissa...}, [](BigInt* n) { return n->words; }, bigint_compact);
}

void bigfloat_set_u64(AllocationHeap* heap, BigFloat* out, u64 value);
void bigfloat_copy(AllocationHeap* heap, BigFloat* x, BigFloat* out);

// Exact. An infinity or a NaN stops the program.
void bigfloat_from_double(AllocationHeap* heap, BigFloat* out, double value);

// The top two words of x, which is not zero: x is about result * B^exponent.
double bigfloat_to_double(AllocationHeap* heap, BigFloat* x, i64* exponent);

// The sign of |x| - |y|.
int bigfloat_compare_abs(AllocationHeap* heap, BigFloat* x, BigFloat* y);

// Moves low zero words of the mantissa into the exponent.
void bigfloat_normalize(AllocationHeap* heap, BigFloat* x);

// x = x * 2^k, exactly.
void bigfloat_mul_pow2(AllocationHeap* heap, BigFloat* x, i64 k);

// Sums are cut p + 3 words below the top of the larger operand; a sum with zero is a whole copy.
void bigfloat_add(AllocationHeap* heap, BigFloat* x, BigFloat* y, BigFloat* out, u64 p);
void bigfloat_add_inplace(AllocationHeap* heap, BigFloat* x, BigFloat* y, u64 p);

// x = x - y. A y that is in RAM is only read, so other threads may be reading it too.
void bigfloat_sub_inplace(AllocationHeap* heap, BigFloat* x, BigFloat* y, u64 p);

// out = |x| + |y|. Returns the highest position at which x and y differ, or the lowest one of the
// sum if there is none.
i64 bigfloat_add_agree(AllocationHeap* heap, BigFloat* x, BigFloat* y, BigFloat* out, u64 p);

// `levels` is how many times the transforms of a product may fork.
void bigfloat_mul(AllocationHeap* heap, BigFloat* x, BigFloat* y, BigFloat* out, u64 p, u32 levels);
void bigfloat_mul_inplace(AllocationHeap* heap, BigFloat* x, BigFloat* y, u64 p, u32 levels);
void bigfloat_square(AllocationHeap* heap, BigFloat* x, BigFloat* out, u64 p, u32 levels);
void bigfloat_square_inplace(AllocationHeap* heap, BigFloat* x, u64 p, u32 levels);
void bigfloat_mul_u32(AllocationHeap* heap, BigFloat* x, u32 n, BigFloat* out, u64 p);
void bigfloat_mul_u32_inplace(AllocationHeap* heap, BigFloat* x, u32 n, u64 p);

}  // namespace vandrelith
