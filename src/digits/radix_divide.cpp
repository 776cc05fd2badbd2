// A division is two products: the dividend times the reciprocal estimates the quotient, and the
// estimate times the power gives the exact remainder that goes with it. The reciprocal is good to
// four words beyond the quotient and the first product keeps a fraction word, so the estimate is
// wrong only when the true quotient is within 2^-30 of an integer: before a run of 0s or 9s.
//
// The remainder is known to lie between -power and 3 * power, so in RAM, from the FFT's range on,
// the second product is taken modulo B^m - 1 (by the NTT) or B^m + 1 (by an element product of the
// NTT, below its range) for an m at least two words longer than the power's mantissa: a product of
// about 0.4 of the whole one's length, since the quotient is longer.

#include "digits/radix_divide.h"

#include <algorithm>
#include <optional>

#include "bignum/ecc.h"
#include "bignum/fft_mul.h"
#include "platform/build.h"
#include "runtime/console.h"
#include "runtime/fatal.h"
#include "transforms/fft/twiddles.h"
#include "transforms/ntt/ring.h"
#include "words/fold.h"
#include "words/words.h"

namespace vandrelith {
namespace {

constexpr const char* operation = "Divide and Modulus";

// floor(n * inverse), or one less.
BigInt estimate_quotient(AllocationHeap* heap, BigInt* n, BigFloat* inverse, u32 levels) {
  BigInt quotient;
  bigint_mul_ecc(heap, &inverse->mantissa, n, &quotient, u64(-inverse->exponent) - 1, levels);
  bigint_drop_low(heap, &quotient, 1);
  return quotient;
}

// The words of a dividend that the mantissa of `power` stands under; those below pass into the
// remainder as they are.
std::span<u32> above_exponent(const BigInt& n, const BigFloat& power) {
  if (power.exponent < 0) {
    fatal_assertion(impossible_result, operation, "Result is not an integer.");
  }
  return {n.words + power.exponent, usize(n.length - power.exponent)};
}

// r -= x and r += x, for an x no longer than r. They return the borrow or carry.
u32 subtract(std::span<u32> r, const u32* x, usize n) {
  return words_decrement(r.data() + n, r.size() - n, words_sub(r.data(), x, n, r.data()));
}

u32 add(std::span<u32> r, const u32* x, usize n) {
  return words_increment(r.data() + n, r.size() - n, words_add_n(r.data(), x, n));
}

bool is_below(std::span<const u32> r, const BigInt& x) {
  const usize length = words_significant(r.data(), r.size());
  return length != x.length ? length < x.length : words_compare(r.data(), x.words, length) < 0;
}

// Turns the dividend r into the remainder, given product = divisor * (estimated quotient), and
// returns what the estimate lacks. An estimate that is further off means a fault of the machine.
int settle_remainder(std::span<u32> r, const BigInt& product, const BigInt& divisor, bool report) {
  const auto announce = [=](const char* text) {
    if (report) print(text);
  };
  const usize length = usize(divisor.length);

  // The difference is -deficit * B^r.size() + r.
  const bool too_long = product.length > r.size();
  u64 deficit = subtract(r, product.words, too_long ? r.size() : usize(product.length));
  if (too_long) deficit += product.length - r.size() == 1 ? product.words[r.size()] : 2;
  if (deficit != 0) {
    announce("Quotient overshoot\n");
    if (add(r, divisor.words, length) != deficit) {
      fatal_assertion(algorithmic_failure, operation, "More than 1 add-back is needed.");
    }
    return -1;
  }

  int corrections = 0;
  for (; !is_below(r, divisor); ++corrections) {
    if (corrections == 2) {
      fatal_assertion(algorithmic_failure, operation, "More than 2 corrections are needed.");
    }
    announce(corrections == 0 ? "Quotient undershoot\n" : "Quotient undershoot x 2\n");
    no_carry(subtract(r, divisor.words, length));
  }
  return corrections;
}

// The product of the divisor and the estimated quotient modulo B^m - 1 or B^m + 1, in m words and,
// modulo B^m + 1, a top word.
struct WrappedProduct {
  const u32* words;
  usize m;
  bool cyclic;
};

// Whether r = q * divisor + remainder modulo 2^31 - 1, with q the estimate plus the correction.
// The residue alone cannot tell a quotient that is wrong by a multiple of the modulus, such as one
// that a fault left wrong in a word from m up; the whole product, which this check stands in for,
// would.
bool passes_check(std::span<const u32> r, const BigInt& quotient, int correction,
                  const BigInt& divisor, const u32* remainder) {
  constexpr u64 prime = (u64{1} << 31) - 1;
  const u64 q =
      (words_mod_prime31(quotient.words, usize(quotient.length)) + prime + correction) % prime;
  const u64 d = words_mod_prime31(divisor.words, usize(divisor.length));
  const u64 rest = words_mod_prime31(remainder, usize(divisor.length));
  return words_mod_prime31(r.data(), r.size()) == (q * d + rest) % prime;
}

// Turns the dividend r into the remainder, as settle_remainder does. The dividend's residue less
// the product is the remainder's, and the remainder lies in [-divisor, 3 * divisor), less than a
// quarter of the modulus each way, so the residue tells it. Nothing if the result fails its check:
// r is then as it was.
std::optional<int> settle_wrapped_remainder(std::span<u32> r, const WrappedProduct& c,
                                            const BigInt& quotient, const BigInt& divisor,
                                            AllocationHeap* heap) {
  const usize m = c.m;
  const usize length = usize(divisor.length);
  assert(length + 2 <= m && length <= r.size());
  const ScratchArray<u32> residue(heap, m + 1);
  u32* const t = residue;
  if (c.cyclic) {
    // Both the residue and c are at most B^m - 1, so t - c borrows only where t < c, and then
    // leaves at least 1 for the decrement.
    words_fold_cyclic(r.data(), r.size(), m, t);
    no_carry(words_decrement(t, m, words_sub(t, c.words, m, t)));
    if (std::all_of(t, t + m, [](u32 w) { return w == ~u32{0}; })) std::fill_n(t, m, 0);
    t[m] = 0;
  } else {
    ntt_reduce(r.data(), r.size(), m, t);
    ntt_normalise(t, m, i64{t[m]} - c.words[m] - words_sub(t, c.words, m, t));
  }

  int correction = 0;
  if (t[m] != 0 || i32(t[m - 1]) < 0) {
    // Above half the modulus t stands for t less the modulus, below zero. One add-back mends it
    // only from -divisor up, where t + divisor reaches the modulus: B^m - 1 or B^m + 1. Modulo
    // B^m + 1, t - 1 is taken first, and cannot borrow, since t is at least B^m / 2.
    const u32 carry_in = c.cyclic ? 1 : 0;
    if (!c.cyclic) {
      t[m] = 0;
      words_decrement(t, m);  // B^m, as t[m] = 1 and zeros, borrows into the cleared t[m]
    }
    if (words_increment(t + length, m - length, words_add(t, divisor.words, length, t, carry_in)) ==
        0) {
      fatal_assertion(algorithmic_failure, operation, "More than 1 add-back is needed.");
    }
    correction = -1;
  }
  for (; !is_below({t, m}, divisor); ++correction) {
    if (correction == 2) {
      fatal_assertion(algorithmic_failure, operation, "More than 2 corrections are needed.");
    }
    no_carry(words_decrement(t + length, m - length, words_sub(t, divisor.words, length, t)));
  }
  if (!passes_check(r, quotient, correction, divisor, t)) return std::nullopt;
  std::fill(std::copy_n(t, length, r.data()), r.data() + r.size(), 0);
  return correction;
}

// The remainder taken modulo B^m - 1 by the NTT, or modulo B^m + 1 by one element product of the
// NTT, where the power is long enough for either to take the product. Returns what the estimate
// lacks, or nothing if the result failed its check.
std::optional<int> settle_by_wrapped_product(AllocationHeap* heap, std::span<u32> r,
                                             BigInt* quotient, BigInt* power, u32 levels) {
  const u64 words = power->length + 2;
  if (power->length >= multiply_tuning.ntt_mul_min) {
    BigInt product;
    bigint_mul_cyclic_ecc(heap, power, quotient, words, &product, levels);
    const std::optional<int> correction = settle_wrapped_remainder(
        r, {product.words, usize(product.length), true}, *quotient, *power, heap);
    bigint_release(&product);
    return correction;
  }
  const usize m = usize(fft_negacyclic_words(words));
  const ScratchArray<u32> product(heap, m + 1);
  fft_mul_negacyclic(heap, power->words, usize(power->length), quotient->words,
                     usize(quotient->length), product, words, twiddle_tables);
  return settle_wrapped_remainder(r, {product, m, false}, *quotient, *power, heap);
}

// q += correction, where q has room for the result.
void correct_quotient(std::span<u32> q, int correction) {
  no_carry(correction < 0 ? words_decrement(q.data(), q.size())
                          : words_increment(q.data(), q.size(), u32(correction)));
}

}  // namespace

BigInt bigint_view(std::span<u32> words) {
  return {words_significant(words.data(), words.size()), words.data(), words.size(), nullptr};
}

int radix_find_level(AllocationHeap* heap, BigInt* n, RadixTable* table, int level) {
  BigFloat x = {.mantissa = *n};
  while (level >= 0 && bigfloat_compare_abs(heap, &x, &table->power[level]) < 0) --level;
  *n = x.mantissa;  // a comparison may have read it back from disk
  return level;
}

void divide_and_modulus_ram(AllocationHeap* heap, std::span<u32> slot, int level, RadixTable* table,
                            u32 levels) {
  BigFloat* const power = &table->power[level];
  bigint_load(heap, &power->mantissa);
  BigInt n = bigint_view(slot);
  BigInt quotient = estimate_quotient(heap, &n, &table->inverse[level], levels);
  // A result that fails its check is computed again by the whole product, which stops the run if
  // the quotient is at fault, as it always did.
  std::optional<int> correction;
  if (quotient.length != 0 && power->mantissa.length >= multiply_tuning.fft_mul_min) {
    correction = settle_by_wrapped_product(heap, above_exponent(n, *power), &quotient,
                                           &power->mantissa, levels);
  }
  if (!correction) {
    BigInt product;
    bigint_mul_ecc(heap, &power->mantissa, &quotient, &product, 0, levels);
    correction = settle_remainder(above_exponent(n, *power), product, power->mantissa, false);
    bigint_release(&product);
  }

  // The subtraction has cleared everything above the remainder.
  const std::span<u32> upper = slot.subspan(radix_level_words(*table, level));
  assert(quotient.length <= upper.size());
  std::copy_n(quotient.words, quotient.length, upper.data());
  bigint_release(&quotient);
  correct_quotient(upper, *correction);
}

void divide_and_modulus_swap(AllocationHeap* heap, BigInt* n, BigInt* quotient, int level,
                             RadixTable* table, u32 levels) {
  BigFloat* const power = &table->power[level];
  BigFloat* const inverse = &table->inverse[level];
  const auto swap_out = [](auto*... x) { (bigint_swap_out(nullptr, x, swap_disks), ...); };

  swap_out(n, &power->mantissa);
  *quotient = estimate_quotient(heap, n, inverse, levels);
  swap_out(&inverse->mantissa, n, quotient);
  BigInt product;
  bigint_mul_ecc(heap, &power->mantissa, quotient, &product, 0, levels);
  swap_out(quotient);

  for (BigInt* x : {&product, &power->mantissa, n}) bigint_load(heap, x);
  bigint_free_disk(n);
  const int correction =
      settle_remainder(above_exponent(*n, *power), product, power->mantissa, true);
  bigint_trim(n);
  bigint_release(&product);
  swap_out(&power->mantissa);
  if (correction == 0) return;

  bigint_load(heap, quotient);
  BigInt corrected = bigint_allocate(heap, quotient->length + 1);
  *std::copy_n(quotient->words, quotient->length, corrected.words) = 0;
  correct_quotient({corrected.words, usize(corrected.length)}, correction);
  bigint_trim(&corrected);
  bigint_release(quotient);
  *quotient = corrected;
  swap_out(quotient);
}

}  // namespace vandrelith
