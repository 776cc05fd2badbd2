// A product loads its second factor once and keeps its spectrum for every piece of the other
// operand; beyond the shared twiddle tables it builds tables of its own, since other threads may be
// reading those. A piece too short for the FFT goes to Karatsuba in the scratch below the spectrum.

#include "bignum/fft_mul.h"

#include <algorithm>
#include <cassert>
#include <utility>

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

}  // namespace

void fft_mul_core_high(AllocationHeap* heap, const u32* a, usize na, const u32* b, usize nb,
                       u32* out, usize skip, const TwiddleTables* tables, FftShape shape) {
  assert(word_bits * (u64{na} + nb) <= shape.capacity() && skip < na + nb);
  assert(product_apart(out, na + nb - skip, a, na, b, nb));
  FftProducts by_b(heap, a == b && na == nb ? nullptr : b, nb, tables, shape);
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
