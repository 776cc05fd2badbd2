// The number records against a model: integers in two's complement, scaled so that every test value
// is whole.

#include <cmath>
#include <random>

#include "bignum/bigfloat.h"
#include "bignum/shifted_int.h"
#include "support/harness.h"
#include "support/products.h"

namespace vandrelith {
namespace {

// Word i stands at position i - origin.
struct Model {
  // Positions run from -40 to 39. The test values stay well inside that range, so the top word of
  // a sum shows only its sign: 0 from zero upwards, all ones below zero.
  static constexpr i64 origin = 40;
  Words words = Words(2 * origin);

  bool operator==(const Model&) const = default;

  // The carry is signed, so a borrow travels up as -1. What leaves the top word is dropped, which
  // makes Model{}.plus(m, -1) the two's complement negative of m.
  Model plus(const Model& other, int sign = 1) const {
    Model sum;
    i64 carry = 0;
    for (usize i = 0; i < words.size(); ++i, carry >>= 32) {
      sum.words[i] = u32(carry += words[i] + sign * i64{other.words[i]});
    }
    return sum;
  }

  // Both factors are read as unsigned, so callers multiply magnitudes and apply the sign
  // afterwards. Index i of the 160-word product stands at position i - 80, and the slice from
  // index 40 puts position -40 back at index 0.
  Model times(const Model& other) const {
    const Words product = reference_product(words, other.words);
    return {Words(product.begin() + origin, product.begin() + 3 * origin)};
  }
};

// GoogleTest finds this by argument-dependent lookup and prints the words, lowest first, when a
// comparison fails.
void PrintTo(const Model& model, std::ostream* out) { *out << testing::PrintToString(model.words); }

// The value of x with its words below position `cut` left out.
Model model_of(const BigFloat& x, i64 cut = -Model::origin) {
  Model magnitude;
  for (i64 position = std::max(cut, x.exponent); position < bigfloat_top(x); ++position) {
    magnitude.words.at(position + Model::origin) = x.mantissa.words[position - x.exponent];
  }
  // Each conversion also checks the record's form: zero must carry the positive sign, and other
  // numbers a nonzero top word.
  EXPECT_TRUE(bigfloat_is_zero(x) ? x.sign : x.mantissa.words[x.mantissa.length - 1] != 0);
  return Model{}.plus(magnitude, x.sign ? 1 : -1);
}

Model model_of(const ShiftedInt& x) {
  // The temporary record only borrows the words and is not released, so x keeps its block.
  return model_of({true, x.shift, {x.length, x.words, 0, {}}});
}

Model magnitude_of(const BigFloat& x) { return model_of({true, x.exponent, x.mantissa}); }

// The value with its words below position `cut` left out.
Model cut_below(Model model, i64 cut) {
  std::fill_n(model.words.begin(), std::clamp<i64>(cut + Model::origin, 0, 2 * Model::origin), 0);
  return model;
}

Model power_of_two(i64 k) {
  Model model;
  // The shift rounds down and the mask stays nonnegative, so negative k works too: -100 gives word
  // -4 and bit 28, and -128 + 28 = -100.
  model.words.at((k >> 5) + Model::origin) = 1u << (k & 31);
  return model;
}

struct Numbers : testing::Test {
  TestHeap heap{100'000};
  std::mt19937 random{1};

  // Few different words, so that operands often cancel, carry far or end in zeros.
  BigFloat awkward_float() {
    constexpr u32 choices[] = {0, 0, 1, 0x80000000, 0xffffffff, 0xffffffff};
    BigFloat x = {random() % 2 == 0, i64(random() % 9) - 6, bigint_allocate(heap, random() % 7, 1)};
    x.mantissa.capacity -= random() % 2;
    for (u64 i = 0; i < x.mantissa.length; ++i) x.mantissa.words[i] = choices[random() % 6];
    bigint_trim(&x.mantissa);
    // Zero is returned as the default record, because model_of accepts only a positive zero.
    return bigfloat_is_zero(x) ? BigFloat{} : x;
  }

  ShiftedInt shifted(const Words& words, i64 shift) {
    const BigInt x = bigint_allocate(heap, words.size());
    std::ranges::copy(words, x.words);
    return {shift, x.length, x.words, x.words, x.capacity};
  }
};

TEST_F(Numbers, SumsAreExactAboveTheCut) {
  for (int trial = 0; trial < 20'000 && !HasFailure(); ++trial) {
    BigFloat x = awkward_float(), y = awkward_float(), sum;
    const u64 p = random() % 8;
    const bool whole = bigfloat_is_zero(x) || bigfloat_is_zero(y);
    // With tops 5 and 2 and p = 0 the cut is at 2: x loses its words below position 2 and y
    // vanishes entirely. If either operand is zero, the other must come through uncut.
    const i64 cut =
        whole ? -Model::origin : std::max(bigfloat_top(x), bigfloat_top(y)) - i64(p + 3);
    const Model a = model_of(x, cut), b = model_of(y, cut);

    const Model gap = magnitude_of(x).plus(magnitude_of(y), -1);
    // A negative gap fills the top word with ones, so a nonzero back() means |x| < |y|.
    EXPECT_EQ(bigfloat_compare_abs(heap, &x, &y), gap == Model{} ? 0 : gap.words.back() ? -1 : 1);
    bigfloat_add(heap, &x, &y, &sum, p);
    // The operands are cut before they are added, so a carry out of the dropped words is not
    // expected in the sum.
    EXPECT_EQ(model_of(sum), a.plus(b));
    bigfloat_sub_inplace(heap, &x, &y, p);
    EXPECT_EQ(model_of(x), a.plus(b, -1));
    bigfloat_release(&x, &y, &sum);
  }
}

TEST_F(Numbers, ScalingAndShortProductsAreExact) {
  for (int trial = 0; trial < 2000 && !HasFailure(); ++trial) {
    BigFloat x = awkward_float(), y = awkward_float();
    const i64 k = i64(random() % 200) - 100;
    const Model expected = Model{}.plus(magnitude_of(x).times(power_of_two(k)), x.sign ? 1 : -1);
    bigfloat_mul_pow2(heap, &x, k);
    bigfloat_normalize(heap, &x);
    EXPECT_EQ(model_of(x), expected);
    EXPECT_TRUE(bigfloat_is_zero(x) || x.mantissa.words[0] != 0);

    const bool negative = x.sign != y.sign;
    const Model magnitude = magnitude_of(x).times(magnitude_of(y));

    // A cut product keeps its top p + 3 words. Where it cuts into both operands it leaves their
    // low words out, which costs at most 3 units of its lowest word.
    const u64 p = random() % 8;
    const auto expect_cut = [&](BigFloat* cut, const BigFloat& a, const BigFloat& b) {
      const u64 length = a.mantissa.length + b.mantissa.length;
      // For lengths 6 and 5 with p = 2, the top 5 of 11 words stay and low lies 6 words above the
      // lowest position.
      const i64 low = a.exponent + b.exponent + i64(length - std::min(length, p + 3));
      const Model shortfall =
          cut_below(magnitude_of(a).times(magnitude_of(b)), low).plus(magnitude_of(*cut), -1);
      Model units;
      // Equality with this model demands a shortfall of 0 to 3 in the word at low and zeros
      // elsewhere. A result that is too large turns the shortfall negative, fills its high words
      // with ones and fails as well.
      units.words.at(low + Model::origin) = std::min(shortfall.words.at(low + Model::origin), 3u);
      EXPECT_EQ(shortfall, units);
      EXPECT_EQ(model_of(*cut).words.back() != 0, !bigfloat_is_zero(*cut) && a.sign != b.sign);
      bigfloat_release(cut);
    };
    BigFloat cut;
    bigfloat_mul(heap, &x, &y, &cut, p, 0);
    expect_cut(&cut, x, y);
    bigfloat_square(heap, &y, &cut, p, 0);
    expect_cut(&cut, y, y);

    // A precision of 20 words exceeds both operands together, so nothing is cut and the product
    // must be exact.
    bigfloat_mul_inplace(heap, &x, &y, 20, 0);
    EXPECT_EQ(model_of(x), Model{}.plus(magnitude, negative ? -1 : 1));

    y.sign = true;
    const Model kept = model_of(y, bigfloat_top(y) - 4);
    // The factor is 2^31 + 1, hence the sum of two scaled copies below. Precision 1 keeps the top
    // 4 words of y, as in the model taken before the call.
    bigfloat_mul_u32_inplace(heap, &y, 0x80000001, 1);
    EXPECT_EQ(model_of(y), kept.times(power_of_two(31)).plus(kept));
    bigfloat_release(&x, &y);
  }
}

TEST_F(Numbers, DoublesConvertExactly) {
  // The value is word * 2^(32 * exponent). The smallest subnormal gives 2^14 at exponent -34,
  // since 14 - 1088 = -1074.
  const struct {
    double value;
    u32 word;
    i64 exponent;
  } cases[] = {
      {1, 1, 0}, {0.5, 1u << 31, -1}, {-3, 3, 0}, {0x1p-1074, 1 << 14, -34}, {0x5p64, 5, 2}};
  for (const auto& [value, word, exponent] : cases) {
    BigFloat x;
    bigfloat_from_double(heap, &x, value);
    i64 scale;
    EXPECT_EQ(bigfloat_to_double(heap, &x, &scale), value < 0 ? -double(word) : word);
    EXPECT_EQ(scale, exponent);
    bigfloat_release(&x);
  }
  BigFloat x;
  EXPECT_STOP(bigfloat_from_double(heap, &x, HUGE_VAL), 1, "Inf or NaN encountered.");
}

TEST_F(Numbers, AChangedNumberNeverComesBackFromAStaleDiskCopy) {
  const TestDirectory directory;
  // Each change starts from the words {6, 3}. Shifting left by 31 bits, for example, turns 6 into
  // 3 * 2^32 and 3 into 2^32 + 2^31, which gives {0, 0x80000003, 1}.
  const std::pair<std::function<void(BigInt*)>, Words> changes[] = {
      {[&](BigInt* x) { bigint_shl_bits(heap, x, 31); }, {0, 0x80000003, 1}},
      {[&](BigInt* x) { bigint_shr_bits(heap, x, 2); }, {0xc0000001}},
      {[&](BigInt* x) { bigint_mul_u32(heap, x, 5, 0); }, {30, 15}},
      {[&](BigInt* x) { bigint_mul_u32(heap, x, 5, 1); }, {15}},
      {[&](BigInt* x) { bigint_shift_up(heap, x, 2); }, {0, 0, 6, 3}},
      {[&](BigInt* x) { bigint_drop_low(heap, x, 1); }, {3}},
      {[&](BigInt* x) { bigint_drop_low(heap, x, 2); }, {}}};
  for (const auto& [change, expected] : changes) {
    BigInt x;
    bigint_set_u64(heap, &x, 0x300000006);
    bigint_swap_out(heap, &x, nullptr);
    EXPECT_TRUE(bigint_on_disk_only(x));
    change(&x);
    // The second trip to disk must write the changed words; reusing the first file would load {6,
    // 3} again.
    bigint_swap_out(heap, &x, nullptr);
    bigint_load(heap, &x);
    EXPECT_EQ(Words(x.words, x.words + x.length), expected);
    bigint_release(&x);
    EXPECT_EQ(directory.file_count(), 0u);
  }
}

TEST_F(Numbers, ShiftedIntegersKeepTheirValueThroughEveryRepresentation) {
  ShiftedInt x = shifted({0, 0, ~0u, ~0u}, 1), one = shifted({1}, 3), product;
  const Model value = model_of(x);
  shiftedint_normalize(&x);
  EXPECT_EQ(x.shift, 3);

  shiftedint_mul_limited(heap, x, one, &product, 2, 0);
  // The shifts 3 and 3 add up to 6, but the limit of 2 holds the result's shift there, with four
  // zero words below its digits.
  EXPECT_EQ(product.shift, 2);
  EXPECT_EQ(model_of(product), value.times(model_of(one)));

  // x is (B^2 - 1) B^3, so adding B^3 carries through both words into a new one and leaves B^5.
  shiftedint_add_at(&x, one);
  EXPECT_EQ(model_of(x), power_of_two(5 * 32));
  shiftedint_sub_at(&x, one);
  shiftedint_release(&one);
  // Measured after the release of one, so that the gain checked below comes from the compaction
  // alone, which also has to accept the released number.
  const u64 room = heap_free_space(heap);
  shiftedint_compact(&product, &one, &x);
  EXPECT_GT(heap_free_space(heap), room);
  EXPECT_EQ(model_of(x), value);
  EXPECT_EQ(model_of(product), value.times(power_of_two(3 * 32)));

  // Subtracting a number from itself passes the same words as both operands. The zero that results
  // holds no block, so only product is left to release.
  shiftedint_sub_at(&x, x);
  EXPECT_EQ(x.block, nullptr);
  shiftedint_release(&product);
}

}  // namespace
}  // namespace vandrelith
