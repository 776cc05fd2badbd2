// The NTT products when one element product comes out wrong, as on failing hardware: each reports
// it, gives back all it took from the heap and writes no result; and the next try is right.

#include <atomic>

#include "bignum/ntt_mul.h"
#include "bignum/ntt_swap.h"
#include "platform/build.h"
#include "support/harness.h"
#include "support/products.h"
#include "transforms/ntt/memory.h"
#include "transforms/ntt/parameters.h"
#include "transforms/ntt/pointwise_plan.h"
#include "words/words.h"

using vandrelith::PointwisePlan;
using vandrelith::u32;

namespace {

// Counts the element products down; the one that takes it from 1 to 0 goes wrong.
std::atomic<long long> products_until_fault{0};

void maybe_spoil(u32* x, const PointwisePlan& plan) {
  if (products_until_fault.fetch_sub(1) != 1) return;
  for (vandrelith::u64 i = 0; i < plan.n; ++i) x[i] ^= 0x5a5a5a5a;
  x[plan.n] = 0;
}

}  // namespace

extern "C" {
void __real__ZN10vandrelith21pointwise_mul_elementEPjPKjS0_RKNS_13PointwisePlanE(
    u32* x, const u32* y, u32* scratch, const PointwisePlan& plan);
void __real__ZN10vandrelith24pointwise_square_elementEPjS0_RKNS_13PointwisePlanE(
    u32* x, u32* scratch, const PointwisePlan& plan);

void __wrap__ZN10vandrelith21pointwise_mul_elementEPjPKjS0_RKNS_13PointwisePlanE(
    u32* x, const u32* y, u32* scratch, const PointwisePlan& plan) {
  __real__ZN10vandrelith21pointwise_mul_elementEPjPKjS0_RKNS_13PointwisePlanE(x, y, scratch, plan);
  maybe_spoil(x, plan);
}
void __wrap__ZN10vandrelith24pointwise_square_elementEPjS0_RKNS_13PointwisePlanE(
    u32* x, u32* scratch, const PointwisePlan& plan) {
  __real__ZN10vandrelith24pointwise_square_elementEPjS0_RKNS_13PointwisePlanE(x, scratch, plan);
  maybe_spoil(x, plan);
}
}

namespace vandrelith {
namespace {

struct NttFaults : testing::Test {
  NttFaults() { twiddles_init(by_build(12000, 1000)); }
  ~NttFaults() override {
    twiddles_free();
    products_until_fault = 0;
  }
};

// multiply(heap) runs one product in a heap of `budget` bytes, with the element product `fault`
// going wrong, and returns what the product says; then again with none. The first must report the
// fault, the second must not, and then check() must find the product right.
template <class Multiply, class Check>
void expect_caught(u64 budget, long long fault, const Multiply& multiply, const Check& check) {
  SCOPED_TRACE(testing::Message() << "element product " << fault);
  {
    TestHeap heap(budget);
    products_until_fault = fault;
    EXPECT_FALSE(multiply(heap));
    EXPECT_LT(products_until_fault, 1) << "the fault was never reached";
  }
  TestHeap heap(budget);
  products_until_fault = 0;
  EXPECT_TRUE(multiply(heap));
  check();
}

TEST_F(NttFaults, EveryProductInRamReportsIt) {
  if (!is_64_bit) GTEST_SKIP() << "too long under emulation";
  const usize n = multiply_tuning.ntt_mul_min;
  const Words x = make_operand(n, Pattern::runs), y = make_operand(5 * n);
  const u64 elements = u64{1} << ntt_params_lookup(2 * n).k;
  const u64 budget = ntt_mul_memory_max(6 * n, 0) + sizeof(u32) * n + heap_block_overhead;
  for (const long long fault : {1LL, (long long)elements}) {
    GuardedWords square(2 * n), product(2 * n), pieces(6 * n);
    expect_caught(
        budget, fault,
        [&](AllocationHeap* heap) {
          return ntt_square_high(heap, x.data(), n, square, 0, twiddle_tables, 0);
        },
        [&] { EXPECT_TRUE(is_product(x, x, square.span())); });
    expect_caught(
        budget, fault,
        [&](AllocationHeap* heap) {
          return ntt_mul_n_high(heap, x.data(), y.data(), n, product, 0, twiddle_tables, 0);
        },
        [&] { EXPECT_TRUE(is_product(x, WordSpan(y).first(n), product.span())); });
    // In pieces, the second of which goes wrong.
    expect_caught(
        budget, fault + elements,
        [&](AllocationHeap* heap) {
          return ntt_mul_high(heap, y.data(), 5 * n, x.data(), n, pieces, 0, twiddle_tables, 0);
        },
        [&] { EXPECT_TRUE(is_product(x, y, pieces.span())); });
  }
}

TEST_F(NttFaults, EveryProductFromDiskReportsIt) {
  const usize a = 600, b = 500;
  const Words x = make_operand(a, Pattern::runs), y = make_operand(b, Pattern::runs);
  const TestDirectory directory;
  SwapFileSet x_set, y_set;
  swap_set_create_and_write(nullptr, &x_set, nullptr, x.data(), a);
  swap_set_create_and_write(nullptr, &y_set, nullptr, y.data(), b);
  SwapFileSet out;
  swap_set_create(nullptr, &out, nullptr, 2 * a);
  u64 length = 0;
  const auto expect_out = [&](WordSpan p, WordSpan q) {
    Words product(p.size() + q.size());
    swap_set_read_prefix(&out, product.data(), product.size());
    EXPECT_TRUE(is_product(p, q, product));
    EXPECT_EQ(length, words_significant(product.data(), product.size()));
  };

  // The folded product does three convolutions, of a quarter, a quarter and a half the length.
  const long long quarter = 1LL << (ntt_params_lookup(2 * a).k - 2);
  for (const long long fault : {1LL, quarter + 1, 2 * quarter + 1, 4 * quarter}) {
    for (const bool small : {false, true}) {
      if (!small && fault > quarter) continue;
      const u64 budget =
          small ? ntt_mul_swap_small_memory(a, b, 0, 0) : ntt_mul_swap_memory(a, b, 0, 0);
      expect_caught(
          budget, fault,
          [&](AllocationHeap* heap) {
            length = 12345;
            const bool sound = (small ? ntt_mul_swap_small : ntt_mul_swap)(
                heap, x_set, a, y_set, b, out, &length, 0, twiddle_tables, 0);
            if (!sound) {
              EXPECT_EQ(length, 12345u) << "a length was reported";
            }
            return sound;
          },
          [&] { expect_out(x, y); });
    }
  }
  for (const u64 skip : {u64{0}, u64{a - 16}}) {
    for (const bool small : {false, true}) {
      const u64 budget =
          (small ? ntt_square_swap_small_memory : ntt_square_swap_memory)(a, skip, 0);
      expect_caught(
          budget, 2,
          [&](AllocationHeap* heap) {
            return (small ? ntt_square_swap_small : ntt_square_swap)(heap, x_set, a, out, &length,
                                                                     skip, twiddle_tables, 0);
          },
          [&] {
            if (skip == 0) expect_out(x, x);
          });
    }
  }
  swap_set_destroy(&out);
  swap_set_destroy(&x_set);
  swap_set_destroy(&y_set);
}

}  // namespace
}  // namespace vandrelith
