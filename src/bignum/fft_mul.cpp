// A product loads its second factor once and keeps its spectrum for every piece of the other
// operand; beyond the shared twiddle tables it builds tables of its own, since other threads may be
// reading those. A piece too short for the FFT goes to Karatsuba in the scratch below the spectrum.
// A product a little past a length's capacity takes the length below and a second, shorter residue.

#include "bignum/fft_mul.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/build.h"
#include "transforms/fft/wrapped_product.h"
#include "transforms/ntt/pointwise.h"
#include "transforms/ntt/pointwise_plan.h"
#include "transforms/ntt/ring.h"
#include "words/karatsuba.h"
#include "words/pieces.h"
#include "words/small_mul.h"
#include "words/truncation.h"

namespace vandrelith {
namespace {

// Exact products by one second factor, or squares if that is null, with the memory they need.
struct FftProducts {
  FftProducts(AllocationHeap* heap, const u32* b, usize nb, const TwiddleTables* shared,
              FftShape of)
      : shape(of),
        factor(b != nullptr ? SecondFactor::points : SecondFactor::same),
        scratch(heap, b != nullptr ? fft_mul_scratch_words(of) : fft_square_scratch_words(of),
                fft_scratch_alignment),
        tables(twiddles_cover(shared, of.code) ? shared : &own) {
    // Other threads may be reading the shared tables, so a product beyond them builds its own.
    if (tables == &own) twiddles_ensure(&own, shape.code);
    if (b != nullptr) factor_real = fft_load_factor(b, nb, scratch, shape);
  }
  ~FftProducts() { twiddles_release(&own); }

  // The product, which lasts until the next one.
  const u32* multiply(const u32* a, usize na) {
    no_carry(fft_wrapped_product(a, na, factor, factor_real, scratch, scratch, *tables, shape));
    if (factor == SecondFactor::points) factor = SecondFactor::spectrum;
    return scratch;
  }

  const FftShape shape;
  SecondFactor factor;
  bool factor_real = false;
  const ScratchArray<u32> scratch;
  TwiddleTables own = {};
  const TwiddleTables* const tables;
};

// Every piece of a is multiplied by the one spectrum of b. A top piece that is too short for the
// FFT borrows the scratch below that spectrum, which is free between products.
void fft_mul_by_pieces(AllocationHeap* heap, const u32* a, usize na, const u32* b, usize nb,
                       u32* out, const TwiddleTables* tables) {
  FftProducts by_b(heap, b, nb, tables, fft_choose_length(word_bits * u64{nb}));
  const ScratchArray<u32> saved(heap, nb);
  mul_by_pieces(a, na, nb, out, saved, [&](const u32* piece, usize length, u32* product) {
    if (length < multiply_tuning.fft_mul_min) {
      assert(mul_scratch_words(length, nb) <= fft_square_scratch_words(by_b.shape));
      karatsuba_mul(piece, length, b, nb, product, by_b.scratch);
    } else {
      std::copy_n(by_b.multiply(piece, length), length + nb, product);
    }
    return true;
  });
}

// A product somewhat too long for one length need not take the next, which is half as long again
// or a third: it is known from its residues modulo 2^M + 1, the negacyclic product of a shorter
// length whose capacity is M, and modulo 2^T + 1 for T = M / q with q even, an element product q
// times shorter still. Since 2^M = (2^T)^q = 1 modulo 2^T + 1, there 2^M + 1 = 2, and
//     a * b = r1 + (2^M + 1) * h,   h = (r2 - r1) / 2 modulo 2^T + 1,
// the one number below (2^M + 1)(2^T + 1) with both residues: a common divisor of the moduli
// divides 2, and both are odd. Both residues are products of the NTT's elements, whose point widths
// hold for operands that fill every point, so the first takes the operands as they are.
struct TwoResidues {
  FftShape large;  // of capacity M
  u64 small;       // T / 32, an element size
  u64 bits() const { return large.capacity() + word_bits * small; }
};

// A transform of L points costs about L log L. The pair must save a tenth of the one, which the
// two passes for h, the reductions and the full first passes of operands above half the points eat
// into.
double transform_cost(u64 length) { return static_cast<double>(length) * std::log2(length); }
constexpr double pair_saving = 0.9;

const FftShape* element_row(u64 capacity) {
  const auto row =
      std::ranges::lower_bound(element_product_table, capacity, {}, &FftShape::capacity);
  return row != element_product_table.end() && row->capacity() == capacity ? &*row : nullptr;
}

// For each length, the pairs that cost enough less, cheapest first, each holding more than the
// ones before it; an unused place holds nothing.
constexpr usize max_pairs = 4;
using PairChoices = std::array<TwoResidues, max_pairs>;

const PairChoices& pair_choices(usize row) {
  static const std::array<PairChoices, fft_length_rows> table = [] {
    std::array<PairChoices, fft_length_rows> choices{};
    for (usize i = 1; i < fft_length_table.size(); ++i) {
      const FftShape one = fft_length_table[i];
      const u64 below = fft_length_table[i - 1].capacity();
      std::vector<std::pair<double, TwoResidues>> found;
      for (const FftShape large : element_product_table) {
        if (large.code >= one.code) continue;
        for (const u64 q : {2, 4, 6, 8, 12, 16, 24, 32, 48, 64}) {
          const u64 m = large.capacity();
          const FftShape* small = m % (q * word_bits) == 0 ? element_row(m / q) : nullptr;
          if (small == nullptr) continue;
          const TwoResidues two = {large, m / q / word_bits};
          const double cost = transform_cost(large.length()) + transform_cost(small->length());
          if (two.bits() > below && cost <= pair_saving * transform_cost(one.length())) {
            found.emplace_back(cost, two);
          }
        }
      }
      std::ranges::stable_sort(found, {}, &std::pair<double, TwoResidues>::first);
      usize kept = 0;
      for (const auto& [cost, two] : found) {
        if (kept == max_pairs) break;
        if (kept == 0 || two.bits() > choices[i][kept - 1].bits()) choices[i][kept++] = two;
      }
    }
    return choices;
  }();
  return table[row];
}

// The heap words that each way takes beside the operands and `out`. The pair has up to four blocks
// at once (a copy of the product, two residues and a scratch) against the one transform's one.
u64 one_transform_words(FftShape shape, bool square) {
  return square ? fft_square_scratch_words(shape) : fft_mul_scratch_words(shape);
}

u64 two_residues_words(const TwoResidues& two, bool square) {
  const u64 small = (square ? pointwise_square_scratch_words(two.small)
                            : pointwise_mul_scratch_words(two.small)) +
                    2 * (two.small + 1);
  return std::max(one_transform_words(two.large, square), small) +
         3 * heap_block_overhead / sizeof(u32);
}

const PairChoices* pair_choices_for(FftShape one) {
  const auto row = std::ranges::find(fft_length_table, one.code, &FftShape::code);
  return row == fft_length_table.end() ? nullptr
                                       : &pair_choices(usize(row - fft_length_table.begin()));
}

// The cheapest pair that holds the product, which the first modulus alone does not, for operands of
// up to `longer` words, in no more memory than the one transform; or nothing.
const TwoResidues* choose_two_residues(FftShape one, u64 bits, usize longer, bool square,
                                       u64 copy_words, const TwiddleTables* tables) {
  const PairChoices* const choices = pair_choices_for(one);
  if (choices == nullptr) return nullptr;
  for (const TwoResidues& two : *choices) {
    if (two.small == 0) break;
    if (two.bits() >= bits && bits > two.large.capacity() &&
        two.large.capacity() >= word_bits * u64{longer} &&
        copy_words + two_residues_words(two, square) <= one_transform_words(one, square) &&
        twiddles_cover(tables, two.large.code)) {
      return &two;
    }
  }
  return nullptr;
}

// out[0, na + nb) = a * b, or a^2 if a is b, from the two residues.
void mul_by_two_residues(AllocationHeap* heap, const u32* a, usize na, const u32* b, usize nb,
                         u32* out, const TwiddleTables& tables, const TwoResidues& two) {
  const bool square = a == b && na == nb;
  const usize words = na + nb, m = usize(two.large.capacity() / word_bits), t = usize(two.small);
  assert(words > m && word_bits * u64{words} <= two.bits() && std::max(na, nb) <= m);
  {
    const ScratchArray<u32> scratch(heap, one_transform_words(two.large, square),
                                    fft_scratch_alignment);
    const bool b_real = !square && fft_load_factor(b, nb, scratch, two.large);
    out[m] = fft_wrapped_product(a, na, square ? SecondFactor::same : SecondFactor::points, b_real,
                                 out, scratch, tables, two.large);
  }
  std::fill(out + m + 1, out + words, 0);

  const ScratchArray<u32> x(heap, t + 1), y(heap, t + 1);
  {
    const PointwisePlan plan =
        square ? pointwise_plan_square(&tables, t) : pointwise_plan_mul(&tables, t);
    const ScratchArray<u32> scratch(heap, plan.scratch, fft_scratch_alignment);
    ntt_reduce(a, na, t, x);
    if (square) {
      ntt_square_element(x, t, scratch, plan);
    } else {
      ntt_reduce(b, nb, t, y);
      ntt_mul_element(x, y, t, scratch, plan);
    }
  }

  // h = (r2 - r1) / 2: an odd difference takes 2^T + 1 more first.
  ntt_reduce(out, m + 1, t, y);
  const u32 borrow = words_sub(x, y, t, x);
  ntt_normalise(x, t, i64{x[t]} - y[t] - borrow);
  if (x[0] % 2 != 0) x[t] += 1 + words_increment(x, t);
  words_shr(x, t + 1, 1, x);

  // out = r1 + h + h * 2^M, where h has no more words than the product has above M.
  assert(words - m <= t && words_significant(x, t + 1) <= words - m);
  words_add_inplace(out, x, t + 1);
  no_carry(words_add(out + m, x, words - m, out + m));
}

}  // namespace

void fft_mul_core_high(AllocationHeap* heap, const u32* a, usize na, const u32* b, usize nb,
                       u32* out, usize skip, const TwiddleTables* tables, FftShape shape) {
  assert(word_bits * (u64{na} + nb) <= shape.capacity() && skip < na + nb);
  assert(product_apart(out, na + nb - skip, a, na, b, nb));
  const bool square = a == b && na == nb;
  const usize words = na + nb;
  if (const TwoResidues* two = choose_two_residues(shape, word_bits * u64{words}, std::max(na, nb),
                                                   square, skip == 0 ? 0 : words, tables)) {
    return keep_high_words(heap, words, out, skip, [&](u32* product) {
      mul_by_two_residues(heap, a, na, b, nb, product, *tables, *two);
    });
  }
  FftProducts by_b(heap, square ? nullptr : b, nb, tables, shape);
  std::copy_n(by_b.multiply(a, na) + skip, na + nb - skip, out);
}

void fft_mul_core(AllocationHeap* heap, const u32* a, usize na, const u32* b, usize nb, u32* out,
                  const TwiddleTables* tables, FftShape shape) {
  fft_mul_core_high(heap, a, na, b, nb, out, 0, tables, shape);
}

void fft_square(AllocationHeap* heap, const u32* x, usize n, u32* out,
                const TwiddleTables* tables) {
  fft_square_high(heap, x, n, out, 0, tables);
}

void fft_mul_n(AllocationHeap* heap, const u32* a, const u32* b, usize n, u32* out,
               const TwiddleTables* tables) {
  assert(product_apart(out, 2 * n, a, n, b, n));
  if (n < multiply_tuning.fft_mul_min) return small_mul_n(heap, a, b, n, out);
  fft_mul_core(heap, a, n, b, n, out, tables, fft_choose_length(word_bits * u64{n}));
}

std::vector<FftResiduePair> fft_residue_pairs(FftShape shape) {
  std::vector<FftResiduePair> pairs;
  if (const PairChoices* const choices = pair_choices_for(shape)) {
    for (const TwoResidues& two : *choices) {
      if (two.small != 0) pairs.push_back({two.large.capacity(), two.bits()});
    }
  }
  return pairs;
}

// The transform is never longer than that of the shorter operand's square, which is what the memory
// estimates allow for. A product that does not fit it is done in pieces.
FftShape fft_mul_shape(u64 na, u64 nb) {
  const u64 a_bits = word_bits * std::max(na, nb), b_bits = word_bits * std::min(na, nb);
  const FftShape row = fft_table_row(2 * b_bits);
  if (a_bits + b_bits > row.capacity()) return {};
  const u64 bits = 2 * a_bits <= row.capacity() ? 2 * a_bits : a_bits + b_bits;
  return fft_prefer_even_width(row, bits);
}

void fft_mul(AllocationHeap* heap, const u32* a, usize na, const u32* b, usize nb, u32* out,
             const TwiddleTables* tables) {
  assert(product_apart(out, na + nb, a, na, b, nb));
  if (na < nb) {
    std::swap(a, b);
    std::swap(na, nb);
  }
  if (nb < multiply_tuning.fft_mul_min) return small_mul(heap, a, na, b, nb, out);
  const FftShape shape = fft_mul_shape(na, nb);
  if (shape.code == 0) return fft_mul_by_pieces(heap, a, na, b, nb, out, tables);
  fft_mul_core(heap, a, na, b, nb, out, tables, shape);
}

void fft_mul_by_one_factor(AllocationHeap* heap, const u32* b, usize nb, const u32* a1, usize n1,
                           u32* out1, const u32* a2, usize n2, u32* out2,
                           const TwiddleTables* tables, FftShape shape) {
  assert(word_bits * (u64{std::max(n1, n2)} + nb) <= shape.capacity());
  assert(product_apart(out1, n1 + nb, a1, n1, b, nb) &&
         product_apart(out2, n2 + nb, a2, n2, b, nb));
  assert(disjoint(out1, n1 + nb, out2, n2 + nb) && disjoint(out1, n1 + nb, a2, n2));
  FftProducts by_b(heap, b, nb, tables, shape);
  std::copy_n(by_b.multiply(a1, n1), n1 + nb, out1);
  std::copy_n(by_b.multiply(a2, n2), n2 + nb, out2);
}

void fft_square_high(AllocationHeap* heap, const u32* x, usize n, u32* out, usize skip,
                     const TwiddleTables* tables) {
  assert(disjoint(out, 2 * n - skip, x, n));
  const TruncatedOperands kept = truncate_operands(x, n, x, n, skip);
  if (kept.a < multiply_tuning.fft_square_min) return small_square_high(heap, x, n, out, skip);
  fft_mul_core_high(heap, kept.p, kept.a, kept.p, kept.a, out, kept.skip, tables,
                    fft_choose_length(word_bits * u64{kept.a}));
}

void fft_mul_n_high(AllocationHeap* heap, const u32* a, const u32* b, usize n, u32* out, usize skip,
                    const TwiddleTables* tables) {
  assert(product_apart(out, 2 * n - skip, a, n, b, n));
  if (skip == 0) return fft_mul_n(heap, a, b, n, out, tables);
  const TruncatedOperands kept = truncate_operands(a, n, b, n, skip);
  fft_mul_core_high(heap, kept.p, kept.a, kept.q, kept.b, out, kept.skip, tables,
                    fft_choose_length(word_bits * u64{kept.a}));
}

u64 fft_mul_memory(u64 n) {
  if (n < multiply_tuning.fft_mul_min) return small_mul_memory(n);
  return fft_transform_memory(n);
}

u64 fft_negacyclic_words(u64 words) {
  const auto row = std::ranges::find_if(element_product_table, [=](const FftShape& shape) {
    return shape.capacity() >= word_bits * words && shape.capacity() % word_bits == 0;
  });
  assert(row != element_product_table.end());
  return row->capacity() / word_bits;
}

void fft_mul_negacyclic(AllocationHeap* heap, const u32* a, usize na, const u32* b, usize nb,
                        u32* out, u64 words, const TwiddleTables* tables) {
  const usize m = usize(fft_negacyclic_words(words));
  assert(disjoint(out, m + 1, a, na) && disjoint(out, m + 1, b, nb));
  const PointwisePlan plan = pointwise_plan_mul(tables, m);
  const ScratchArray<u32> factor(heap, m + 1);
  const ScratchArray<u32> scratch(heap, plan.scratch, fft_scratch_alignment);
  ntt_reduce(a, na, m, out);
  ntt_reduce(b, nb, m, factor);
  ntt_mul_element(out, factor, m, scratch, plan);
}

u64 fft_transform_memory(u64 n) {
  return sizeof(u32) * (2 * n + fft_mul_scratch_words(fft_table_row(2 * word_bits * n)));
}

}  // namespace vandrelith
