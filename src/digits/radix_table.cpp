// A power of 10^9 is kept as a BigFloat so that its factor 2^(9n), three tenths of its length,
// sits in the exponent and costs no multiplication.

#include "digits/radix_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <functional>
#include <span>

#include "bignum/multiply.h"
#include "bignum/newton.h"
#include "bignum/newton_step.h"
#include "bignum/progress.h"
#include "bignum/series_memory.h"
#include "digits/decimal_words.h"
#include "runtime/console.h"
#include "runtime/fork_join.h"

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

u64 inverse_words(const RadixTable& table, u32 i) {
  return u64(bigfloat_top(table.power[i])) + inverse_guard_words;
}

void invert_level(AllocationHeap* heap, RadixTable* table, u32 i, u32 levels) {
  bigfloat_reciprocal(heap, &table->power[i], &table->inverse[i], inverse_words(*table, i), levels,
                      false);
}

}  // namespace

// The last Newton step to p words is the largest. It holds at most four numbers at once: the
// estimate, of half the words, with the product, the residual's 1 and the residual, or with the
// correction and the new estimate. A number of that step has at most 9 words beyond p, its guard
// words and an allocation's spare; 16 are counted. Its products have operands no longer than the
// power's mantissa or the estimate. A kept reciprocal is one such number.
u64 radix_inverse_bytes(const RadixTable& table, u32 first, u32 i, u32 levels) {
  constexpr u64 beyond_precision = 16;
  const auto number_bytes = [](u64 words) {
    return sizeof(u32) * (words + beyond_precision) + heap_block_overhead;
  };
  u64 kept = 0;
  for (u32 j = first; j < i; ++j) kept += number_bytes(inverse_words(table, j));
  const u64 p = inverse_words(table, i);
  const u64 longest =
      std::max(table.power[i].mantissa.length, half_precision(p) + beyond_precision);
  return kept + 4 * number_bytes(p) + mul_memory(longest + series_slack_words, levels);
}

namespace {

// Slides the reciprocals of levels [first, end) down against their neighbours, lowest first, so
// that they end in one stretch.
void pack_inverses(RadixTable* table, u32 first, u32 end) {
  std::array<BigFloat*, RadixTable::max_levels> by_address;
  const auto chosen = std::span(by_address).first(end - first);
  for (u32 i = first; i < end; ++i) chosen[i - first] = &table->inverse[i];
  std::ranges::sort(chosen, std::less{}, [](const BigFloat* x) { return x->mantissa.words; });
  for (BigFloat* x : chosen) bigfloat_compact(x);
}

// Once the powers are made, each reciprocal needs nothing but its own power. The highest takes
// about as long as all the others together, and at these lengths a reciprocal's products use many
// threads poorly, so two reciprocals on half the threads each are done sooner than one after the
// other on all of them: the highest goes to one half, the rest to the other, which splits them the
// same way. A split is made only where each half's sub-heap holds that half's work. Otherwise the
// highest is formed first, on all the threads and with no other reciprocal beside it, and the rest
// may still split. Holding the higher reciprocals while forming a lower one never takes more than
// forming them in order did at its peak, with all the lower ones held while the highest was formed.
void invert_levels(AllocationHeap* heap, RadixTable* table, u32 first, u32 end, u32 levels) {
  if (first == end) return;
  const u32 top = end - 1;
  const u32 kept = top - first;
  const u64 half = kept == 0 || levels == 0 ? 0 : heap_split_space(heap, kept);
  if (half != 0 && radix_inverse_bytes(*table, first, top - 1, levels - 1) <= half &&
      radix_inverse_bytes(*table, top, top, levels - 1) <= half) {
    fork_join_heaps(
        heap, kept, [&](AllocationHeap* own) { invert_levels(own, table, first, top, levels - 1); },
        [&](AllocationHeap* own) { invert_level(own, table, top, levels - 1); });
  } else if (levels == 0 || kept == 0) {
    for (u32 i = first; i < end; ++i) {
      invert_level(heap, table, i, levels);
      bigfloat_compact(&table->inverse[i]);
    }
  } else {
    invert_level(heap, table, top, levels);
    bigfloat_compact(&table->inverse[top]);
    invert_levels(heap, table, first, top, levels);
  }
  pack_inverses(table, first, end);
}

// In RAM every entry is packed against the one below it, so that the table is one stretch of the
// heap: without threads each reciprocal right after its power, with threads all the powers and then
// all the reciprocals, packed after each join. When swapping, each entry goes to disk as soon as
// the next step can do without it, so each reciprocal follows its power. Either way the progress
// line shows each level's squaring and inverting in turn.
void radix_table_fill(AllocationHeap* heap, RadixTable* table, ComputationMode mode, u32 levels) {
  const bool in_ram = mode == ComputationMode::ram_only;
  const bool side_by_side = in_ram && levels > 0;
  for (u32 i = 0; i < table->shape.level_count; ++i) {
    BigFloat* const power = &table->power[i];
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
    if (side_by_side) continue;
    invert_level(heap, table, i, levels);
    bigfloat_set_aside(mode, &table->inverse[i]);
    bigfloat_compact(&table->inverse[i]);
  }
  if (side_by_side) invert_levels(heap, table, 0, table->shape.level_count, levels);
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
