// Split, element products and recombination, put together into the wrapped products they serve.

#include "ntt_reference.h"
#include "transforms/ntt/pointwise.h"
#include "transforms/ntt/pointwise_plan.h"
#include "transforms/ntt/recombine.h"
#include "transforms/ntt/split.h"
#include "transforms/ntt/transform.h"

namespace vandrelith {
namespace {

// Small enough for element products without an FFT.
constexpr usize n = 12;
constexpr usize chunk = n / 2 - 1;

TEST(NttPointwiseThreads, MultiplyAndSquareEveryPairOfAwkwardElements) {
  const std::vector<Residue> elements = awkward_elements(n);
  const auto left = [&](usize j) { return elements[j % elements.size()]; };
  const auto right = [&](usize j) { return elements[j / elements.size() % elements.size()]; };
  const PointwisePlan mul = pointwise_plan_mul(nullptr, n);
  const PointwisePlan square = pointwise_plan_square(nullptr, n);
  GuardedWords mul_scratch(usize(mul.scratch) << 2), square_scratch(usize(square.scratch) << 2);
  TestArray x(n, 11), y(n, 11);
  for (usize j = 0; j < x.array.length(); ++j) {
    x.set(j, left(j).words);
    y.set(j, right(j).words);
  }
  ntt_pointwise_mul_parallel(x.array, y.array, mul_scratch, mul, 2);
  ntt_pointwise_square_parallel(y.array, square_scratch, square, 2);
  for (usize j = 0; j < x.array.length(); ++j) {
    ASSERT_EQ(x.get(j), (left(j) * right(j)).words) << j;
    ASSERT_EQ(y.get(j), (right(j) * right(j)).words) << j;
  }
}

// The rows that a forward transform leaves are finished by the threads of the element products, or
// before them when a thread's run of elements would cut a row. Either way the elements come out as
// from the whole transforms.
TEST(NttPointwiseThreads, FinishTheRowsThatTheForwardTransformsLeft) {
  struct Case {
    usize n;
    u32 log2_length, depth;
  };
  // 8 columns of 4, then rows of 8, which runs of 4 would cut; 16 columns of 8, then rows of 16,
  // one for each of 8 runs, and the same with 16 runs of 8; and 64 columns of 32, then rows of 64,
  // all on one thread.
  for (const Case c : {Case{1632, 5, 3}, Case{1632, 7, 3}, Case{1632, 7, 4}, Case{12, 11, 0}}) {
    SCOPED_TRACE(c.log2_length);
    const usize half_chunk = (c.n / 2 - 1) / 2;
    const Words a = make_operand(half_chunk << c.log2_length, Pattern::random, 3);
    const Words b = make_operand(half_chunk << c.log2_length, Pattern::runs, 4);
    const PointwisePlan mul = pointwise_plan_mul(nullptr, c.n);
    const PointwisePlan square = pointwise_plan_square(nullptr, c.n);
    GuardedWords element_scratch(usize(std::max(mul.scratch, square.scratch)) << c.depth);
    // The rows left, if asked to leave them.
    const auto transform = [&](const Words& w, TestArray& t, bool leave) {
      const NttSource source{w.data(), w.size(), c.n / 2 - 1};
      if (leave) return ntt_forward_from_words_leaving_rows(source, t.array, t.scratch, c.depth);
      ntt_forward_from_words_parallel(source, t.array, t.scratch, c.depth);
      return 0u;
    };
    for (const bool squaring : {false, true}) {
      TestArray x(c.n, c.log2_length, c.depth), y(c.n, c.log2_length, c.depth);
      TestArray x_left(c.n, c.log2_length, c.depth), y_left(c.n, c.log2_length, c.depth);
      transform(a, x, false);
      const u32 k = transform(a, x_left, true);
      ASSERT_NE(k, 0u);
      if (squaring) {
        ntt_pointwise_square_parallel(x.array, element_scratch, square, c.depth);
        ntt_pointwise_square_parallel(x_left.array, element_scratch, square, c.depth,
                                      {k, x_left.scratch});
      } else {
        transform(b, y, false);
        ASSERT_EQ(transform(b, y_left, true), k);
        ntt_pointwise_mul_parallel(x.array, y.array, element_scratch, mul, c.depth);
        ntt_pointwise_mul_parallel(x_left.array, y_left.array, element_scratch, mul, c.depth,
                                   {k, x_left.scratch});
      }
      EXPECT_EQ(x_left.storage.words(), x.storage.words()) << squaring;
    }
  }
}

// x = the cyclic convolution of x and y, times the length; with a fault in one element product.
void convolve(TestArray* x, TestArray* y, u32 fault = 0) {
  const PointwisePlan plan = pointwise_plan_mul(nullptr, n);
  GuardedWords scratch(usize(plan.scratch));
  ntt_forward_parallel(x->array, x->scratch, 0);
  ntt_forward_parallel(y->array, y->scratch, 0);
  ntt_pointwise_mul_parallel(x->array, y->array, scratch, plan, 0);
  for (usize i = 0; i < n; ++i) x->array[1][i] ^= fault;
  ntt_inverse_parallel(x->array, x->scratch, 0);
}

// Calls check(x, y, a, b) for pairs of awkward numbers of chunk * length words.
template <class Check>
void for_each_pair(const Check& check) {
  for (const u32 log2_length : {1, 2, 5, 8}) {
    SCOPED_TRACE(log2_length);
    TestArray x(n, log2_length), y(n, log2_length);
    const std::vector<Residue> numbers = awkward_elements(chunk << log2_length);
    for (const Residue& a : numbers) {
      for (const Residue& b : numbers) {
        if (a.words.back() != 0 || b.words.back() != 0) continue;
        ASSERT_NO_FATAL_FAILURE(check(&x, &y, a, b));
      }
    }
  }
}

TEST(NttRecombine, CyclicProducts) {
  for_each_pair([](TestArray* x, TestArray* y, const Residue& a, const Residue& b) {
    ntt_split(x->array, a.words.data(), chunk);
    ntt_split(y->array, b.words.data(), chunk);
    convolve(x, y);
    ASSERT_FALSE(ntt_recombine_cyclic(x->array, chunk));

    const usize m = a.n();
    Words expected = reference_product(a.words, b.words);
    for (int round = 0; round < 2; ++round) {
      const Words high(expected.begin() + m, expected.end());
      std::fill(expected.begin() + m, expected.end(), 0);
      accumulate(&expected, high);
    }
    expected.resize(m);
    ASSERT_EQ(Words(x->array.data, x->array.data + m), expected);
  });
}

TEST(NttRecombine, NegacyclicProductsWithOneOperandSplitInItsOwnMemory) {
  for_each_pair([](TestArray* x, TestArray* y, const Residue& a, const Residue& b) {
    std::ranges::copy(a.words, x->array.data);
    ntt_split_weighted_backward(x->array, x->array.data, chunk, x->scratch);
    ntt_split_weighted(y->array, b.words.data(), chunk, y->scratch);
    convolve(x, y);
    ASSERT_FALSE(ntt_recombine_negacyclic(x->array, chunk, x->scratch));
    ASSERT_EQ(Words(x->array.data, x->array.data + a.n() + 1), (a * b).words);
  });
}

TEST(NttRecombine, PlainProductInPlace) {
  TestArray x(n, 5), y(n, 5);
  for (const usize words : {3, 77, 80}) {
    Words a = make_operand(words, Pattern::nearly_ones);
    a.resize(chunk << 5);
    ntt_split(x.array, a.data(), chunk);
    ntt_split(y.array, a.data(), chunk);
    convolve(&x, &y);
    ASSERT_FALSE(ntt_recombine_to(x.array, x.array.data, 2 * words, chunk));
    EXPECT_TRUE(is_product(a, a, {x.array.data, 2 * words}));
  }
}

TEST(NttRecombine, SignalsAWrongElementProduct) {
  TestArray x(n, 4), y(n, 4);
  const Words a = make_operand(chunk << 4);
  const auto spoil = [&] {
    ntt_split(x.array, a.data(), chunk);
    ntt_split(y.array, a.data(), chunk);
    convolve(&x, &y, 0x5a5a5a5a);
  };
  spoil();
  EXPECT_TRUE(ntt_recombine_cyclic(x.array, chunk));
  spoil();
  EXPECT_TRUE(ntt_recombine_negacyclic(x.array, chunk, x.scratch));
}

}  // namespace
}  // namespace vandrelith
