// The element sizes are the capacities of every FFT length at every width from 12 bits up to its
// limit, in a table built at compile time. Elements below the tuned sizes, and those whose length
// the twiddle tables do not reach, are multiplied by Karatsuba and reduced.

#include "transforms/ntt/pointwise_plan.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

#include "platform/build.h"
#include "runtime/fatal.h"
#include "transforms/fft/wrapped_product.h"
#include "transforms/ntt/ring.h"
#include "words/karatsuba.h"

namespace vandrelith {
namespace {

// Both operands fill all L points, so a coefficient is a sum of twice as many terms as in an
// ordinary product. These rows have L * 4^b <= 2^49, which leaves them the margin that is argued
// in fft/lengths.cpp.
constexpr WidthLimit width_limits[] = {
    {128, 20},   {192, 19},   {256, 20},    {384, 19},    {512, 20},     {1536, 19},     {6144, 18},
    {24576, 17}, {65536, 16}, {262144, 15}, {786432, 14}, {4194304, 13}, {16777216, 12},
};
constexpr u32 narrowest_point = 12;

// Each length with each of its widths. Where two give the same size, the shorter length has it.
constexpr auto rows = [] {
  std::array<FftShape, 167> table{};
  auto end = table.begin();
  for (u32 code = fft_min_code; end != table.end(); code = fft_next_code(code)) {
    for (u32 width = narrowest_point; width <= widest_point(width_limits, code); ++width) {
      const FftShape shape = {code, width};
      const bool taken =
          std::ranges::count(table.begin(), end, shape.capacity(), &FftShape::capacity);
      if (!taken) *end++ = shape;
    }
  }
  std::ranges::sort(table, {}, &FftShape::capacity);
  return table;
}();
static_assert(rows.back().length() == std::end(width_limits)[-1].length);

const FftShape* find_row(u64 n) {
  const auto row = std::ranges::lower_bound(rows, 32 * n, {}, &FftShape::capacity);
  return row != rows.end() && row->capacity() == 32 * n ? &*row : nullptr;
}

// The scratch depends on n alone, as the memory estimates need. It is also enough for Karatsuba,
// which stands in for the FFT should the twiddle tables be too short.
PointwisePlan make_plan(const TwiddleTables* tables, u64 n, bool squaring) {
  const u64 plain_scratch = 2 * n + (squaring ? square_scratch_words(n) : mul_scratch_words(n));
  if (n < (squaring ? multiply_tuning.pointwise_square_min : multiply_tuning.pointwise_mul_min)) {
    return {PointwiseKind::multiply_and_reduce, n, plain_scratch, {}, nullptr};
  }
  assert(is_element_size(n));
  const FftShape shape = *find_row(n);
  const u64 scratch = squaring ? fft_square_scratch_words(shape) : fft_mul_scratch_words(shape);
  assert(scratch >= plain_scratch);
  const PointwiseKind kind = twiddles_cover(tables, shape.code)
                                 ? PointwiseKind::negacyclic_fft
                                 : PointwiseKind::multiply_and_reduce;
  return {kind, n, scratch, shape, tables};
}

}  // namespace

constinit const std::span<const FftShape> element_product_table = rows;

bool is_element_size(u64 n) {
  return n < std::min(multiply_tuning.pointwise_square_min, multiply_tuning.pointwise_mul_min) ||
         find_row(n) != nullptr;
}

PointwisePlan pointwise_plan_square(const TwiddleTables* tables, u64 n) {
  return make_plan(tables, n, true);
}

PointwisePlan pointwise_plan_mul(const TwiddleTables* tables, u64 n) {
  return make_plan(tables, n, false);
}

u64 pointwise_square_scratch_words(u64 n) { return pointwise_plan_square(nullptr, n).scratch; }
u64 pointwise_mul_scratch_words(u64 n) { return pointwise_plan_mul(nullptr, n).scratch; }

void pointwise_square_element(u32* x, u32* scratch, const PointwisePlan& plan) {
  const usize n = plan.n;
  if (plan.kind == PointwiseKind::multiply_and_reduce) {
    karatsuba_square(x, n, scratch, scratch + 2 * n);
    return ntt_reduce_product(scratch, n, x);
  }
  if (reinterpret_cast<std::uintptr_t>(scratch) % fft_scratch_alignment != 0) {
    fatal_assertion(invalid_alignment, "FFT Multiplication", "");
  }
  x[n] = fft_wrapped_product(x, n, SecondFactor::same, false, x, scratch, *plan.tables, plan.shape);
}

void pointwise_mul_element(u32* x, const u32* y, u32* scratch, const PointwisePlan& plan) {
  const usize n = plan.n;
  if (plan.kind == PointwiseKind::multiply_and_reduce) {
    karatsuba_mul_n(x, y, n, scratch, scratch + 2 * n);
    return ntt_reduce_product(scratch, n, x);
  }
  const bool y_real = fft_load_factor(y, n, scratch, plan.shape);
  x[n] =
      fft_wrapped_product(x, n, SecondFactor::points, y_real, x, scratch, *plan.tables, plan.shape);
}

}  // namespace vandrelith
