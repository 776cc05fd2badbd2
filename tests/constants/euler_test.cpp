// Series A, B and C over ranges at the index bounds against their definitions modulo a prime, the
// model's term counts and chunk plans, the products of the disk merges that stay in RAM, the
// margins of each k at its first and last sizes, and what the runs print.

#include "constants/euler/euler.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "constants/euler/ab_engine.h"
#include "constants/euler/ab_model.h"
#include "constants/euler/c_series.h"
#include "constants/euler/ram_products.h"
#include "runtime/console.h"
#include "support/harness.h"
#include "sweep.h"

namespace vandrelith {
namespace {

using enum ComputationMode;

constexpr u64 prime = 4'294'967'291;

u64 mul_mod(u64 a, u64 b) { return a % prime * (b % prime) % prime; }

u64 pow_mod(u64 x, u64 e) {
  u64 r = 1;
  for (x %= prime; e != 0; e /= 2, x = mul_mod(x, x)) {
    if (e % 2 != 0) r = mul_mod(r, x);
  }
  return r;
}

u64 inverse(u64 x) { return pow_mod(x, prime - 2); }

// The value of an exact number, modulo the prime. Exponents count words.
u64 residue(const BigFloat& x) {
  u64 r = 0;
  for (u64 i = x.mantissa.length; i-- != 0;) r = (r << 32 | x.mantissa.words[i]) % prime;
  const u64 scale = x.exponent >= 0 ? pow_mod(pow_mod(2, 32), u64(x.exponent))
                                    : inverse(pow_mod(pow_mod(2, 32), u64(-x.exponent)));
  return mul_mod(r, scale);
}

// The most words of a run, and the largest index that a leaf sees: the plain formula, n = 2^(k+1),
// at the most digits.
struct Bound {
  u64 words;
  u32 k;
  u64 terms;
};
Bound largest_leaf() {
  const u64 words = words_for(hex_digits_for(by_build<u64>(500'000'000'000, 2'000'000'000)));
  u32 k = 5;
  while (u64((std::ldexp(8.0, int(k)) - 20) * 0.36067376022224085) < words * 8) ++k;
  ++k;
  return {words, k, euler_term_count(k, i64(words + 2), euler_largest_term(k))};
}

// Whether a run with n = 2^k reaches (a, b] in the given half.
bool reached(const Bound& bound, bool rising, u32 k, u64 a, u64 b) {
  const u64 n = u64{1} << k;
  if (b <= a) return false;  // a start below 0 that wrapped
  if (rising) return b <= n;
  return a >= n && b <= euler_term_count(k, i64(bound.words + 2), euler_largest_term(k));
}

// Series A and B over (a, b] against their definitions, with every word kept.
void expect_ab_products(bool rising, u32 k, u64 a, u64 b) {
  SCOPED_TRACE(testing::Message() << (rising ? "rising" : "falling") << " k = " << k << " (" << a
                                  << ", " << b << "]");
  TestHeap heap(1 << 22);
  const EulerEngine engine = {rising, k, unlimited_precision, euler_largest_term(k)};
  EulerProducts products = split_serial(heap, engine, TermRange{a, b});
  u64 P = 1, H = 0, B = 0, A = 0;  // H and A over P, B over P^2
  const u64 two_k = pow_mod(2, 2 * u64(k));
  for (u64 j = a + 1; j <= b; ++j) {
    P = mul_mod(P, j);
    H = (H + inverse(j)) % prime;
    const u64 term = mul_mod(pow_mod(two_k, j), inverse(mul_mod(P, P)));
    B = (B + term) % prime;
    A = (A + mul_mod(term, H)) % prime;
  }
  const auto& [h, p, bb, aa] = products;
  EXPECT_EQ(residue(p), P);
  EXPECT_EQ(residue(h), mul_mod(H, P));
  EXPECT_EQ(residue(bb), mul_mod(B, mul_mod(P, P)));
  EXPECT_EQ(residue(aa), mul_mod(A, mul_mod(P, mul_mod(P, P))));
  for (BigFloat& x : products) bigfloat_release(&x);
}

// Series C over (a, b]: T / Q is the sum of its terms, P the product of their numerators.
void expect_c_products(u32 k, u64 a, u64 b) {
  SCOPED_TRACE(testing::Message() << "Series C, k = " << k << " (" << a << ", " << b << "]");
  TestHeap heap(1 << 22);
  auto [T, Q, P] = euler_c_split(heap, a, b, false, unlimited_precision, k, 0);
  u64 p = 1, q = 1, t = 0;  // t over q
  for (u64 j = a + 1; j <= b; ++j) {
    p = mul_mod(p, pow_mod(2 * j - 1, 3));
    q = mul_mod(q, mul_mod(j, pow_mod(2, 2 * u64(k) + 5)));
    t = (t + mul_mod(p, inverse(q))) % prime;
  }
  EXPECT_EQ(residue(P), p);
  EXPECT_EQ(residue(Q), q);
  EXPECT_EQ(residue(T), mul_mod(t, q));
  bigfloat_release(&T, &Q, &P);
}

// Where an index, its double, its cube or 2jk outgrows a word, and at the largest leaf. Ranges
// hold no multiple of the prime, so that every term is checked.
TEST(EulerSeries, WideLeavesAndMergesAtTheirIndexBounds) {
  const Bound bound = largest_leaf();
  const u64 word = u64{1} << 32;
  for (const u32 k : {5u, 20u, 31u, bound.k}) {
    const u64 n = u64{1} << k;
    for (const u64 a : {u64{0}, u64{1'625}, u64{2'097'140}, word / 2 - 3, word + 8, n - 131, n,
                        bound.terms - 131}) {
      for (const u64 terms : {1, 2, 4, 5, 99, 131}) {
        for (const bool rising : {true, false}) {
          if (reached(bound, rising, k, a, a + terms)) expect_ab_products(rising, k, a, a + terms);
        }
      }
    }
  }
  const u64 c_bound = u64{2} << bound.k;  // Series C stops by 2n
  for (const u64 a : {u64{0}, word / 2 - 3, word + 8, c_bound - 140}) {
    for (const u64 terms : {1, 3, 5, 100, 131}) expect_c_products(bound.k, a, a + terms);
  }
}

TEST(EulerSeries, LeafOfEachHalf) {
  TestHeap heap(1 << 16);
  const Bound bound = largest_leaf();
  EulerProducts leaf = euler_leaf(heap, bound.k, bound.terms, false);
  const auto& [H, P, B, A] = leaf;
  EXPECT_TRUE(bigfloat_is_zero(H));
  EXPECT_EQ(B.mantissa.length, 1u);  // the power of two lives in the exponent
  EXPECT_EQ(32 * u64(B.exponent) + u64(std::countr_zero(B.mantissa.words[0])),
            2 * bound.terms * bound.k);
  EXPECT_EQ(A.exponent, B.exponent);
  EXPECT_EQ(A.mantissa.words[0], B.mantissa.words[0]);
  for (BigFloat& x : leaf) bigfloat_release(&x);
}

struct TermCountCase {
  std::function<u64(u32, i64)> count;
  u32 k;
  i64 p;
  u64 terms;
};

TEST(EulerModel, TermCounts) {
  const auto ab = [](u32 k, i64 p) { return euler_term_count(k, p, euler_largest_term(k)); };
  const TermCountCase cases[] = {
      {ab, 5, 4, 110},  // an exact hit of the bisection, though the term at 105 is as small
      {euler_c_term_count, 5, 4, 24},
      {euler_c_term_count, 5, 10, 64},  // no more than 2n
      {euler_c_term_count, 10, 100, 440},
  };
  for (const TermCountCase& c : cases) EXPECT_EQ(c.count(c.k, c.p), c.terms) << c.k << " " << c.p;
  EXPECT_EQ(euler_c_term_size(5, 64), -5);
  EXPECT_EQ(euler_c_term_size(10, 2048), -185);
}

// The rows tile each half, from its top down; their precision falls from p at n.
TEST(EulerModel, PlansTileBothHalves) {
  for (const u32 k : {5u, 14u, 22u}) {
    for (const ComputationMode mode : {ram_only, basic_swap}) {
      const u64 p = std::ldexp(1.0, int(k) - 3);
      const i64 largest = euler_largest_term(k);
      const u64 n = u64{1} << k;
      SeriesPlan rising = euler_rising_plan_chunks(1 << 20, p, k, 2, mode);
      SeriesPlan falling = euler_falling_plan_chunks(1 << 20, p, k, largest, 2, mode);
      ASSERT_GT(rising.count, 0u);
      ASSERT_GT(falling.count, 0u);
      EXPECT_EQ(rising.rows[0].end, n);
      EXPECT_EQ(rising.rows[rising.count - 1].start, 0u);
      EXPECT_EQ(falling.rows[0].start, n);
      EXPECT_EQ(falling.rows[0].precision, p);
      EXPECT_EQ(falling.rows[falling.count - 1].end, euler_term_count(k, i64(p), largest));
      for (u64 i = 1; i < rising.count; ++i)
        EXPECT_EQ(rising.rows[i].end, rising.rows[i - 1].start);
      for (u64 i = 1; i < falling.count; ++i) {
        EXPECT_EQ(falling.rows[i].start, falling.rows[i - 1].end);
        EXPECT_LE(falling.rows[i].precision, falling.rows[i - 1].precision);
      }
      if (mode == ram_only) {
        for (const SeriesPlan* plan : {&rising, &falling}) {
          for (u64 i = 0; i < plan->count; ++i) {
            EXPECT_EQ(plan->rows[i].swap_split_depth, 0u);
            EXPECT_FALSE(plan->rows[i].disk);
          }
        }
      }
      series_plan_release(&rising);
      series_plan_release(&falling);
    }
  }
}

// A chunk that fits the heap but not twice over still joins the sum on disk: its merge needs room
// for both operands.
TEST(EulerModel, ChunkThatFitsOnlyOnceIsMergedOnDisk) {
  const u32 k = 16;
  const u64 p = 4000;
  const u64 n = u64{1} << k;
  const u64 start = euler_rising_chunk_start(k, n, p);
  const u64 bytes = euler_rising_chunk_bytes(p, k, start, n, 0);
  SeriesPlan plan = euler_rising_plan_chunks(bytes + bytes / 2, p, k, 0, basic_swap);
  EXPECT_EQ(plan.rows[0].swap_split_depth, 0u);
  EXPECT_TRUE(plan.rows[0].disk);
  series_plan_release(&plan);

  plan = euler_rising_plan_chunks(bytes / 3, p, k, 0, basic_swap);
  EXPECT_EQ(plan.rows[0].swap_split_depth, 2u);
  series_plan_release(&plan);
}

TEST(EulerModel, SmallRisingHalfIsOneChunk) {
  EXPECT_EQ(euler_rising_chunk_start(10, 1024, 1'000'000), 0u);
  const u64 start = euler_rising_chunk_start(20, 1 << 20, 1000);
  EXPECT_GT(start, 0u);
  EXPECT_GE(euler_rising_growth(20, 1 << 20) - euler_rising_growth(20, start), 1000.0);
  EXPECT_LT(euler_rising_growth(20, 1 << 20) - euler_rising_growth(20, start + 1), 1000.0);
}

// The decimal digit counts at which the settings choose k, and the last before k + 1, where the
// error of each formula comes closest to the last digit.
std::vector<u64> thinnest_margins(u32 first_k, u32 last_k) {
  const auto last_hex = [](u32 k) {
    return u64((std::ldexp(8.0, int(k)) - 20) * 0.36067376022224085);
  };
  const auto last_decimal = [](u64 hex) {
    u64 digits = u64(double(hex) / hex_digits_per_decimal_digit) + 2;
    while (hex_digits_for(digits) > hex) --digits;
    return digits;
  };
  std::vector<u64> sizes;
  for (u32 k = first_k; k <= last_k; ++k) {
    sizes.push_back(k == 5 ? 28 : last_decimal(last_hex(k - 1)) + 1);  // 5 is the least k
    sizes.push_back(last_decimal(last_hex(k)));
  }
  return sizes;
}

// Compute and Verify takes both formulas, the refined one at k and the plain one at k + 1.
void expect_margins(u64 reference_digits, u32 first_k, u32 last_k) {
  const SweptAlgorithm row = swept_algorithm("euler_verify");
  const SweptResult longer = expect_reference_run(row, {reference_digits, 3});
  u32 threads = 0;
  for (const u64 digits : thinnest_margins(first_k, last_k)) {
    expect_prefix_run(row, {digits, threads++ % 4}, longer);
  }
}

TEST(EulerMargins, FirstAndLastSizeOfEachK) {
  expect_margins(by_build(100'000, 1'000), 5, by_build(14, 8));
}

TEST(EulerMarginsLong, FirstAndLastSizeOfEachK) { expect_margins(1'000'000, by_build(15, 9), 16); }

// A swapping run at 1,000,000 digits (103,812 words, n = 2^19) formed one product of its disk
// merges in RAM: the chunk's A by 48,938!, 81,975 by 20,090 words kept to 81,976. The model must
// find it, and the estimate of every swapping run must hold the largest such product beside nothing
// else.
TEST(EulerModel, ProductsOfTheDiskMergesThatStayInRam) {
  if (by_build(true, false)) {  // vandrelith32 multiplies on disk only from 500,000 words
    const EulerRamProduct measured = euler_largest_ram_product(103'814, 19, 1);
    EXPECT_NEAR(double(measured.longer), 81'975, 10);
    EXPECT_NEAR(double(measured.shorter), 20'090, 50);
    EXPECT_NEAR(double(measured.kept), 81'976, 10);
  }

  const auto settings_k = swept_algorithm("euler_refined").parameter;
  for (const u64 digits : {u64{1'000'000}, u64{30'000'000}, u64{413'000'000}}) {
    const u64 hex = hex_digits_for(digits);
    const u32 k = settings_k(hex);
    for (u32 threads = 0; threads <= max_threading_mode; ++threads) {
      // The refined formula takes n = 2^k, the plain one 2^(k+1), Compute and Verify both.
      for (const auto& [algorithm, first_k, last_k] :
           {std::tuple{0u, k, k}, std::tuple{1u, k + 1, k + 1}, std::tuple{2u, k, k + 1}}) {
        SCOPED_TRACE(testing::Message() << digits << " digits, threading mode " << threads
                                        << ", algorithm " << algorithm);
        u64 memory = 0, disk = 0;
        estimate_euler(words_for(hex), threads, algorithm, basic_swap, &memory, &disk);
        for (u32 n = first_k; n <= last_k; ++n) {
          EXPECT_GE(memory, euler_largest_ram_product(words_for(hex) + 2, n, threads).bytes);
        }
      }
    }
  }
}

TEST(EulerDrivers, SeriesCOnlyWhereItReachesTheResult) {
  const SweptAlgorithm row = swept_algorithm("euler_refined");
  EXPECT_THAT(expect_run(row, {28}).screen, testing::HasSubstr("Series C not needed\n\n"));
  EXPECT_THAT(expect_run(row, {1000, 0, basic_swap}).screen, testing::HasSubstr("Series C:  "));
}

// The refined swapping run alone leaves a blank line after the time of a quiet Log(2).
TEST(EulerDrivers, LinesBetweenTheLog2TimeAndTheTotal) {
  const auto newlines = [](std::string_view name, ComputationMode mode) {
    const std::string screen = expect_run(swept_algorithm(name), {1000, 0, mode}).screen;
    const usize from = screen.find("Log(2) Time: ");
    const usize to = screen.find("Euler-Mascheroni Constant Time: ", from);
    EXPECT_NE(to, std::string::npos) << name;
    return std::count(screen.begin() + i64(from), screen.begin() + i64(to), '\n');
  };
  EXPECT_EQ(newlines("euler_bm", ram_only), 2);
  EXPECT_EQ(newlines("euler_bm", basic_swap), 2);
  EXPECT_EQ(newlines("euler_refined", ram_only), 2);
  EXPECT_EQ(newlines("euler_refined", basic_swap), 3);
}

TEST(EulerDrivers, RamFormsPrintNothingWithoutTheFlag) {
  const TestDirectory directory;
  TestHeap heap(1 << 24);
  testing::internal::CaptureStdout();
  BigFloat out;
  euler_bm_refined_ram(heap, 8, &out, 200, 1, false);
  bigfloat_release(&out);
  euler_bm_ram(heap, 9, &out, 200, 1, false);
  bigfloat_release(&out);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace vandrelith
