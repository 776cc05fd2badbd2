// A number with a fraction is first scaled by a power of 10^9 and cut to an integer, whose decimal
// words are the number's own with the point moved.

#include "digits/radix_convert.h"

#include "bignum/progress.h"
#include "digits/radix_split.h"
#include "runtime/console.h"
#include "runtime/fatal.h"
#include "words/words.h"

namespace vandrelith {
namespace {

// 1 / (32 log10(2)).
constexpr double words_per_decimal_digit = 0.1038102529652301;

// The d for which 10^(9d) B^exponent is at least 1 and at most 10^9: the scaling loses none of the
// mantissa's precision and adds at most one decimal word, for which the table has room.
i64 scale_for(i64 exponent) {
  return (exponent < 0) - i64(decimal_words_per_word * double(exponent));
}

// Replaces x by the integer part of x * 10^(9d), to p words, and returns -d.
i64 radix_normalize(AllocationHeap* heap, BigFloat* x, u64 p, ComputationMode mode, u32 levels) {
  bigfloat_set_aside(mode, x);
  const i64 d = scale_for(x->exponent);
  if (bigfloat_is_zero(*x)) return -d;

  BigFloat scale;
  power_of_billion_signed(heap, d, &scale, p, levels);
  bigfloat_set_aside(mode, &scale);
  bigfloat_mul_inplace(heap, x, &scale, p, levels);
  bigfloat_release(&scale);

  if (bigfloat_top(*x) <= 0) {
    fatal_assertion(impossible_result, "Base Conversion", "Precision reduced to zero.");
  }
  if (x->exponent > 0) bigint_shift_up(heap, &x->mantissa, u64(x->exponent));
  if (x->exponent < 0) bigint_drop_low(heap, &x->mantissa, u64(-x->exponent));
  x->exponent = 0;
  return -d;
}

void show_stage(const char* label) {
  progress_clear();
  print(label);
}

}  // namespace

void base_convert(AllocationHeap* heap, DecimalWords* out, BigFloat* number, u64 digits,
                  RadixTable* table, bool secondary, ComputationMode mode, u32 levels) {
  print(secondary ? "Base Converting (Secondary Cutting Parameters):\n"
                  : "Base Converting (Primary Cutting Parameters):\n");
  progress_reset();
  const u64 p = secondary + u64(words_per_decimal_digit * double(digits)) + 3;
  progress_print_throttled("Normalizing      : ", decimal_digits_in(p));
  const i64 exponent = radix_normalize(heap, number, p, mode, levels);

  show_stage("Hashing Binary Digits...");
  bigfloat_set_aside(mode, number);
  BigInt* const n = &number->mantissa;
  const u64 count = decimal_words_for(n->length);
  u32* words = heap_array<u32>(heap, count);
  if (mode == ComputationMode::ram_only) {
    words = radix_convert_entry(heap, n, {words, usize(count)}, table, levels);
  } else {
    radix_convert_entry_swap(heap, n, {words, usize(count)}, table, levels);
  }

  show_stage("Hashing Decimal Digits...");
  *out = {words, exponent, words_significant(words, usize(count))};
  progress_print_time();
}

}  // namespace vandrelith
