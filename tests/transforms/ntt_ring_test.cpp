// The element arithmetic modulo 2^N + 1 against residues: every power of the root both ways, the
// reduction of products and of numbers of any length, and the butterflies with whole-word and finer
// twiddles, on elements chosen to carry and wrap.

#include "ntt_reference.h"
#include "transforms/ntt/butterfly.h"
#include "transforms/ntt/ring.h"
#include "transforms/ntt/sum_difference.h"
#include "words/words.h"

namespace vandrelith {
namespace {

// From no whole block of the carry loop to two blocks and a remainder.
constexpr usize element_sizes[] = {4, 12, 20};

TEST(NttRing, MultipliesAndDividesByEveryRoot) {
  for (const usize n : element_sizes) {
    GuardedWords product(n + 1), quotient(n + 1);
    const Residue omega = root_power(1, n);
    for (const Residue& x : awkward_elements(n)) {
      Residue expected = x;
      for (usize e = 0; e < 128 * n; ++e, expected = expected * omega) {
        ntt_mul_root(x.words.data(), n, e, product);
        ASSERT_EQ(product.words(), expected.words) << "n " << n << ", e " << e;
        ntt_mul_root_inverse(product, n, e, quotient);
        ASSERT_EQ(quotient.words(), x.words) << "n " << n << ", e " << e;
      }
    }
  }
}

TEST(NttRing, ReducesProducts) {
  for (const usize n : element_sizes) {
    for (const Residue& low : awkward_elements(n)) {
      for (const Residue& high : awkward_elements(n)) {
        Words product(low.words.begin(), low.words.end() - 1);
        product.insert(product.end(), high.words.begin(), high.words.end() - 1);
        GuardedWords out(n + 1);
        ntt_reduce_product(product.data(), n, out);
        ASSERT_EQ(out.words(), Residue(product, n).words);
      }
    }
  }
}

// Numbers of any length, from short of one element to several and a part, made of elements that
// carry and wrap.
TEST(NttRing, ReducesNumbersOfAnyLength) {
  for (const usize n : element_sizes) {
    const std::vector<Residue> elements = awkward_elements(n);
    for (const usize length : {n / 2, n, n + 1, 2 * n, 3 * n + 1, 5 * n}) {
      for (usize first = 0; first < elements.size(); ++first) {
        Words x;
        for (usize j = first; x.size() < length; ++j) {
          const Words& words = elements[j % elements.size()].words;
          x.insert(x.end(), words.begin(), words.end() - 1);
        }
        x.resize(length);
        GuardedWords out(n + 1);
        ntt_reduce(x.data(), length, n, out);
        ASSERT_EQ(out.words(), Residue(x, n).words) << "n " << n << ", length " << length;
      }
    }
  }
}

// The inner loop at every remainder of its turns, with its results apart from the operands or over
// them in every way the contract allows, against a sum and a difference taken separately.
TEST(NttSumDifference, AgreesWithAddAndSubtractForEveryOverlap) {
  enum Slot { a_slot, b_slot, sum_slot, difference_slot };
  constexpr Slot placements[][2] = {
      {sum_slot, difference_slot},
      {a_slot, difference_slot},
      {b_slot, difference_slot},
      {sum_slot, a_slot},
      {sum_slot, b_slot},
      {a_slot, b_slot},
      {b_slot, a_slot},
  };
  for (usize n = 0; n <= 41; ++n) {
    for (const Pattern first : all_patterns) {
      for (const Pattern second : all_patterns) {
        const Words a = make_operand(n, first, 1), b = make_operand(n, second, 2);
        Words expected_sum(n), expected_difference(n);
        const u32 carry = words_add(a.data(), b.data(), n, expected_sum.data());
        const u32 borrow = words_sub(a.data(), b.data(), n, expected_difference.data());
        for (const auto& [sum, difference] : placements) {
          SCOPED_TRACE(testing::Message()
                       << n << " words, patterns " << int(first) << " and " << int(second)
                       << ", results in slots " << sum << " and " << difference);
          GuardedWords slots[4] = {GuardedWords(n), GuardedWords(n), GuardedWords(n),
                                   GuardedWords(n)};
          std::copy(a.begin(), a.end(), slots[a_slot].data());
          std::copy(b.begin(), b.end(), slots[b_slot].data());
          const Carries out =
              words_sum_difference(slots[a_slot], slots[b_slot], n, slots[sum], slots[difference]);
          ASSERT_EQ(slots[sum].words(), expected_sum);
          ASSERT_EQ(slots[difference].words(), expected_difference);
          ASSERT_EQ(out.carry, carry);
          ASSERT_EQ(out.borrow, borrow);
        }
      }
    }
  }
}

// Every pair of awkward elements goes into each direction, so the inverse meets the difference 2^N.
void check_butterflies(usize n, usize e) {
  SCOPED_TRACE(testing::Message() << "n " << n << ", e " << e);
  const Residue twiddle = root_power(e, n);
  const Residue inverse_twiddle = root_power(128 * n - e, n);
  const std::vector<Residue> elements = awkward_elements(n);
  TestArray slots(n, 2);
  const NttArray& x = slots.array;
  usize sum = 0;  // over a and over b in turn
  for (const Residue& p : elements) {
    for (const Residue& q : elements) {
      sum ^= 1;
      const NttButterfly butterfly{x[0], x[1], x[sum], x[2]};
      slots.set(0, p.words);
      slots.set(1, q.words);
      ntt_butterfly(butterfly, n, e, x[3]);
      ASSERT_EQ(slots.get(sum), (p + q).words);
      ASSERT_EQ(slots.get(2), ((p - q) * twiddle).words);

      slots.set(sum, p.words);
      slots.set(2, q.words);
      ntt_butterfly_inverse(butterfly, n, e, x[3]);
      ASSERT_EQ(slots.get(0), (p + q * inverse_twiddle).words);
      ASSERT_EQ(slots.get(1), (p - q * inverse_twiddle).words);
    }
  }
}

TEST(NttButterfly, AgreesWithTheDefinitionForWordBitAndHalfBitTwiddles) {
  for (const usize n : element_sizes) {
    for (usize k = 0; k < n; ++k) {
      for (const usize fine : {0, 1, 2, 63}) {
        ASSERT_NO_FATAL_FAILURE(check_butterflies(n, 64 * k + fine));
      }
    }
  }
}

}  // namespace
}  // namespace vandrelith
