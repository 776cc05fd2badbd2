// A power of 10^9 is stored in 0.7 of its length and its reciprocal in the whole of it, so a level
// takes 1.7 times its length, and all levels together twice what the highest one takes.

#include "digits/radix_estimates.h"

#include "bignum/multiply.h"
#include "bignum/series_memory.h"
#include "digits/radix_table.h"
#include "platform/build.h"

namespace vandrelith {
namespace {

u64 scaled(double factor, u64 words) { return u64(factor * double(words)); }

u64 table_words(RadixShape shape) { return scaled(1.7, shape.level0_words << shape.level_count); }

// A product with such a power is as long as one of two operands of 0.85 times the length. The
// saving is counted only well inside the range of the NTT, whose memory goes by that sum.
u64 balanced_words(u64 words) {
  return words < 16 * multiply_tuning.ntt_mul_min ? words : scaled(0.85, words);
}

}  // namespace

// The number, its product with the scale, and the table.
u64 radix_normalize_disk_bytes(u64 w) {
  return sizeof(u32) * (w + scaled(1.7, w) + table_words(radix_shape(w)));
}

u64 radix_normalize_ram_bytes(u64 w, u32 levels) {
  return radix_normalize_disk_bytes(w) + mul_memory(balanced_words(w) + series_slack_words, levels);
}

// The integer, its decimal words, the table, and the two products of the top division.
u64 radix_convert_disk_bytes(u64 w) {
  const RadixShape shape = radix_shape(w);
  return sizeof(u32) * (w + scaled(decimal_words_per_word, w) + table_words(shape) +
                        4 * radix_top_power_words(shape));
}

u64 radix_convert_ram_bytes(u64 w, u32 levels) {
  const u64 top = radix_top_power_words(radix_shape(w));
  const u64 products = top == 0 ? 0 : series_memory_levels(balanced_words(top), levels, 2, 2);
  return radix_convert_disk_bytes(w) + products;
}

}  // namespace vandrelith
