// The word loops at every remainder of their unrolling, on every pair of patterns: sums and
// differences, shifts, products by one word and by two, the fold into two residues, which unfold
// undoes, the fold of any length modulo B^m - 1 and the residue modulo 2^31 - 1; and the check of
// the rule on overlaps.

#include "words/words.h"

#include <algorithm>

#include "support/products.h"
#include "words/basecase.h"
#include "words/fold.h"

namespace vandrelith {
namespace {

// Every remainder of the unrolled loops, with and without an odd word.
template <class Check>
void for_short_operands(Check check) {
  for (usize n = 1; n <= 27; ++n) {
    for (const Pattern first : all_patterns) {
      for (const Pattern second : all_patterns) {
        SCOPED_TRACE(testing::Message() << n << " words, " << int(first) << ", " << int(second));
        check(make_operand(n, first, 1), make_operand(n, second, 2), n);
      }
    }
  }
}

Words with_top(Words x, u32 top) {
  x.push_back(top);
  return x;
}

// a + b + carry in one word more than a has.
Words reference_sum(Words a, const Words& b, u64 carry = 0) {
  for (usize i = 0; i < a.size(); ++i, carry >>= 32) {
    carry += u64{a[i]} + (i < b.size() ? b[i] : 0);
    a[i] = u32(carry);
  }
  return with_top(a, u32(carry));
}

TEST(Words, SubtractionUndoesAddition) {
  for_short_operands([](const Words& a, const Words& b, usize n) {
    GuardedWords sum(n);
    for (const u32 carry_in : {0, 1}) {
      const u32 carry = words_add(a.data(), b.data(), n, sum, carry_in);
      ASSERT_EQ(with_top(sum.words(), carry), reference_sum(a, b, carry_in));
      ASSERT_EQ(words_sub(sum, b.data(), n, sum, carry_in), carry);
      ASSERT_EQ(sum.words(), a);
    }
    std::copy_n(a.data(), n, sum.data());
    const u32 carry = words_increment(sum, n, b[0]);
    ASSERT_EQ(with_top(sum.words(), carry), reference_sum(a, {}, b[0]));
    ASSERT_EQ(words_decrement(sum, n, b[0]), carry);
    ASSERT_EQ(sum.words(), a);

    ASSERT_EQ(words_compare(a.data(), b.data(), n) < 0, words_sub(a.data(), b.data(), n, sum) == 1);
    ASSERT_EQ(words_negate(a.data(), n, sum), 1u);
    ASSERT_EQ(reference_sum(sum.words(), a), with_top(Words(n), 1));

    Words longer = with_top(a, 0);
    words_add_inplace(longer.data(), b.data(), n / 2);
    ASSERT_EQ(longer, reference_sum(a, Words(b.begin(), b.begin() + n / 2)));
  });
}

TEST(Words, ShiftsMultiplyAndDivideByPowersOfTwo) {
  for_short_operands([](const Words& a, const Words&, usize n) {
    for (const u32 s : {0, 1, 13, 31}) {
      const Words expected = reference_product(a, Words{u32{1} << s});
      GuardedWords shifted(n + 1);
      shifted.data()[n] = words_shl(a.data(), n, s, shifted);
      ASSERT_EQ(shifted.words(), expected);

      Words in_place = a;
      in_place.push_back(words_shl(in_place.data(), n, s, in_place.data()));
      ASSERT_EQ(in_place, expected);

      const u32 low_bits = a[0] & ((u32{1} << s) - 1);
      shifted.data()[0] |= low_bits;
      ASSERT_EQ(words_shr(shifted, n + 1, s, shifted), u32(u64{low_bits} << (32 - s)));
      ASSERT_EQ(shifted.words(), with_top(a, 0));
    }
  });
}

TEST(Words, MultiplyByOneWordAndByTwo) {
  for_short_operands([](const Words& a, const Words& b, usize n) {
    const Words product = reference_product(a, Words{b.back()});
    Words x = a;
    x.push_back(words_mul_u32_inplace(x.data(), n, b.back()));
    ASSERT_EQ(x, product);

    x = b;
    x.push_back(words_addmul_u32(a.data(), n, b.back(), x.data()));
    ASSERT_EQ(with_top(x, 0), reference_sum(product, b));

    GuardedWords wide(n + 2);
    std::copy(a.begin(), a.end(), wide.data());
    words_mul_u64_inplace(wide, n, u64{b.back()} << 32 | b[0]);
    ASSERT_EQ(wide.words(), reference_product(a, Words{b[0], b.back()}));
  });
}

// Folds low + B^n * high, checks the residues and the way back, and gives the second's top word.
u32 fold_and_unfold(const Words& low, const Words& high) {
  const usize n = low.size();
  Words x = low;
  x.insert(x.end(), high.begin(), high.end());
  GuardedWords v(2 * n);
  const u32 top = words_fold(x.data(), n, v);

  const Words sum = reference_sum(low, high);
  EXPECT_TRUE(std::equal(v.data(), v.data() + n, reference_sum(low, high, sum[n]).begin()));
  const Words restored = reference_sum(with_top(Words(v.data() + n, v.data() + 2 * n), top), high);
  EXPECT_EQ(restored, reference_sum(with_top(low, restored[n]), {}, restored[n]));

  words_unfold(v, n, top);
  EXPECT_EQ(v.words(), x);
  return top;
}

TEST(Fold, GivesBothResiduesAndIsUndoneByUnfold) {
  for_short_operands([](const Words& a, const Words& b, usize n) {
    fold_and_unfold(a, b);
    fold_and_unfold(Words(n), Words(n));
    EXPECT_EQ(fold_and_unfold(a, a), 0u);
    Words one_less = a;
    words_decrement(one_less.data(), n);
    EXPECT_EQ(fold_and_unfold(one_less, a), 1u);
  });
}

// Against a division by the prime itself, on every pattern, and on the prime and its neighbours.
TEST(Words, ResidueModuloTheMersennePrime) {
  constexpr u64 prime = (u64{1} << 31) - 1;
  const auto reference = [](const Words& x) {
    u64 residue = 0;
    for (usize i = x.size(); i-- != 0;) residue = ((residue << 32) + x[i]) % prime;
    return u32(residue);
  };
  for_short_operands([&](const Words& a, const Words& b, usize) {
    EXPECT_EQ(words_mod_prime31(a.data(), a.size()), reference(a));
    EXPECT_EQ(words_mod_prime31(b.data(), b.size()), reference(b));
  });
  const Words special[] = {{},        {u32(prime)},    {u32(prime - 1)},           {u32(prime + 1)},
                           {~u32{0}}, {0, u32(prime)}, {~u32{0}, ~u32{0}, ~u32{0}}};
  for (const Words& x : special) EXPECT_EQ(words_mod_prime31(x.data(), x.size()), reference(x));
}

// The residue modulo B^m - 1 of pieces a, b, a (the last cut short) is a + b + a's low part, each
// carry out of the top coming in at the bottom, so that the all-ones operands carry round twice.
TEST(Fold, CyclicAddsThePiecesRoundTheModulus) {
  for_short_operands([&](const Words& a, const Words& b, usize n) {
    for (const usize tail : {usize{0}, n / 2, n}) {
      Words x = a;
      x.insert(x.end(), b.begin(), b.end());
      x.insert(x.end(), a.begin(), a.begin() + tail);
      Words expected = reference_sum(a, b);
      for (u32 round = 0; round < 3; ++round) {
        const u32 carry = expected.back();
        expected.pop_back();
        expected = reference_sum(expected,
                                 round == 0 ? Words(a.begin(), a.begin() + tail) : Words{}, carry);
      }
      ASSERT_EQ(expected.back(), 0u);
      expected.pop_back();
      GuardedWords folded(n);
      words_fold_cyclic(x.data(), x.size(), n, folded);
      EXPECT_EQ(without_all_ones(folded.words()), without_all_ones(expected)) << tail;
    }
    Words padded = a;
    padded.resize(n + 3);
    GuardedWords shorter(n + 3);
    words_fold_cyclic(a.data(), n, n + 3, shorter);
    EXPECT_EQ(shorter.words(), padded);
  });
}

// Ranges that touch are apart; an empty range overlaps nothing; a range is the same as itself only
// at its own length. The tests are built with the contracts checked, so a routine given an overlap
// that its header forbids stops.
TEST(Words, OverlapIsRefusedWhereTheContractsForbidIt) {
  u32 x[8] = {};
  EXPECT_TRUE(disjoint_or_same(x, 4, x + 4, 4));
  EXPECT_TRUE(disjoint_or_same(x + 4, 4, x, 4));
  EXPECT_TRUE(disjoint_or_same(x, 4, x, 4));
  EXPECT_TRUE(disjoint_or_same(x + 2, 0, x, 4));
  EXPECT_FALSE(disjoint_or_same(x, 4, x + 3, 4));
  EXPECT_FALSE(disjoint_or_same(x, 4, x, 5));
  EXPECT_FALSE(disjoint_or_same(x + 1, 2, x, 4));
  // A product's output may not even be one of its operands.
  EXPECT_TRUE(disjoint(x, 4, x + 4, 4));
  EXPECT_FALSE(disjoint(x, 4, x, 4));
  EXPECT_FALSE(product_apart(x, 4, x + 4, 2, x, 4));
#ifdef NDEBUG
  GTEST_SKIP() << "built without its contracts";
#endif
  EXPECT_DEATH(words_add(x, x + 1, 4, x + 2), "");
  EXPECT_DEATH(basecase_mul(x, 2, x + 4, 2, x + 3), "");
}

}  // namespace
}  // namespace vandrelith
