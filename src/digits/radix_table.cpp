// A power of 10^9 is kept as a BigFloat so that its factor 2^(9n), three tenths of its length,
// sits in the exponent and costs no multiplication.

#include "digits/radix_table.h"

#include <bit>
#include <cassert>

#include "bignum/newton.h"
#include "bignum/progress.h"
#include "digits/decimal_words.h"
#include "runtime/console.h"

namespace vandrelith {
namespace {

// A precision at which no word is ever dropped.
constexpr u64 exact = u64{1} << 63;

// Each squaring doubles the relative error of the cuts before it.
constexpr u64 power_guard_words = 10;

constexpr u64 inverse_guard_words = 4;

// out = 10^(9 n), by squaring and multiplying from the highest bit of n down.
void power_of_billion(AllocationHeap* heap, u64 n, BigFloat* out, u64 p, u32 levels) {
  bigfloat_set_u64(heap, out, n == 0 ? 1 : billion);
  for (u64 bit = std::bit_floor(n) / 2; bit != 0; bit /= 2) {
    bigfloat_square_inplace(heap, out, p + power_guard_words, levels);
    if (n & bit) bigfloat_mul_u32_inplace(heap, out, billion, p + power_guard_words);
    bigfloat_normalize(heap, out);
    bigfloat_compact(out);
  }
}

// In RAM the entries are packed as they are made, so that the table is one stretch of the heap.
// When swapping, each goes to disk as soon as the next step can do without it.
void radix_table_fill(AllocationHeap* heap, RadixTable* table, ComputationMode mode, u32 levels) {
  const bool in_ram = mode == ComputationMode::ram_only;
  for (u32 i = 0; i < table->shape.level_count; ++i) {
    BigFloat* const power = &table->power[i];
    BigFloat* const inverse = &table->inverse[i];
    if (i == 0) {
      power_of_billion(heap, table->shape.level0_words, power, exact, levels);
    } else {
      BigFloat* const root = &table->power[i - 1];
      progress_print("Squaring      : ", decimal_digits_in(root->mantissa.length));
      bigfloat_square(heap, root, power, exact, levels);
      bigfloat_normalize(heap, power);
      bigfloat_set_aside(mode, root);
      if (in_ram) bigfloat_compact(power);
      progress_print("Inverting     : ", decimal_digits_in(bigfloat_top(*power)));
    }
    bigfloat_reciprocal(heap, power, inverse, bigfloat_top(*power) + inverse_guard_words, levels,
                        false);
    bigfloat_set_aside(mode, inverse);
    bigfloat_compact(inverse);
  }
  if (!in_ram) radix_table_swap_out(table);
}

}  // namespace

void radix_table_build(AllocationHeap* heap, const BigFloat& number, RadixTable* table,
                       ComputationMode mode, u32 levels) {
  print("Constructing Base Conversion Table:\n");
  progress_reset();
  table->shape = radix_shape(number.mantissa.length);
  assert(table->shape.level_count <= RadixTable::max_levels);
  radix_table_fill(heap, table, mode, levels);
  progress_print_time();
}

void radix_table_destroy(RadixTable* table) {
  for (u32 i = 0; i < table->shape.level_count; ++i) {
    bigfloat_release(&table->power[i], &table->inverse[i]);
  }
}

void radix_table_swap_out(RadixTable* table) {
  for (u32 i = 0; i < table->shape.level_count; ++i) {
    bigfloat_swap_out(&table->power[i], &table->inverse[i]);
  }
}

void radix_table_swap_in(AllocationHeap* heap, RadixTable* table, u64 n) {
  const i64 half = i64((n + 1) / 2);
  for (u32 i = 0; i < table->shape.level_count && bigfloat_top(table->power[i]) <= half; ++i) {
    bigint_load(heap, &table->power[i].mantissa);
    bigint_load(heap, &table->inverse[i].mantissa);
  }
}

void power_of_billion_signed(AllocationHeap* heap, i64 n, BigFloat* out, u64 p, u32 levels) {
  power_of_billion(heap, u64(n < 0 ? -n : n), out, p, levels);
  if (n < 0) bigfloat_reciprocal_inplace(heap, out, p, levels, false);
}

}  // namespace vandrelith
