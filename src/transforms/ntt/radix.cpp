// A kernel is a list of butterflies, decimation in frequency; the inverse runs it backwards.
//
// A twiddled difference cannot be stored over its operands. So one slot is always vacant, at first
// the scratch element: each butterfly puts its difference there, its sum over one operand, and
// vacates the other. The lists make these choices so that every result ends in its own place and
// nothing is ever copied.

#include "transforms/ntt/radix.h"

#include <algorithm>
#include <cassert>
#include <span>

#include "transforms/ntt/butterfly.h"
#include "transforms/ntt/ring.h"

namespace vandrelith {
namespace {

// Butterfly j of a block at `level` has the twiddle (offset + j * root) * 2^level.
struct Step {
  u8 level, j;
  u8 a, b, sum, difference;  // slots
};

constexpr u8 S = 1 << ntt_radix_log2_max;  // the slot of the scratch element

constexpr Step radix2[] = {{0, 0, 0, 1, 0, 1}};

constexpr Step radix4[] = {
    {0, 0, 0, 2, 0, S},
    {0, 1, 1, 3, 3, 2},
    {1, 0, 0, 3, 0, 1},
    {1, 0, S, 2, 2, 3},
};

constexpr Step radix8[] = {
    {0, 0, 0, 4, 0, S}, {0, 1, 1, 5, 1, 4}, {0, 3, 3, 7, 3, 5}, {0, 2, 2, 6, 2, 7},  // all eight
    {1, 0, 0, 2, 0, 6}, {1, 1, 1, 3, 3, 2}, {2, 0, 0, 3, 0, 1}, {2, 0, 6, 2, 2, 3},  // sums
    {1, 0, S, 7, 7, 6}, {1, 1, 4, 5, 4, S}, {2, 0, 7, 4, 4, 5}, {2, 0, 6, S, 6, 7},  // differences
};

constexpr std::span<const Step> kernels[ntt_radix_log2_max] = {radix2, radix4, radix8};

}  // namespace

void ntt_radix(NttDirection direction, const NttArray& array, usize offset, u32* scratch,
               bool upper_zero) {
  assert(array.log2_length >= 1 && array.log2_length <= ntt_radix_log2_max);
  assert(offset < array.root());
  assert(!upper_zero || direction == NttDirection::forward);
  u32* slots[S + 1];
  for (usize j = 0; j < array.length(); ++j) slots[j] = array[j];
  slots[S] = scratch;
  u32* const spare = scratch + array.n + 1;

  const bool forward = direction == NttDirection::forward;
  const auto butterfly = forward ? ntt_butterfly : ntt_butterfly_inverse;
  const std::span<const Step> steps = kernels[array.log2_length - 1];
  for (usize i = 0; i < steps.size(); ++i) {
    const Step& step = steps[forward ? i : steps.size() - 1 - i];
    const usize e = (offset + step.j * array.root()) << step.level;
    if (upper_zero && step.level == 0) {
      // The first level comes first and pairs each element of the lower half with one of the
      // upper, which is zero and was never written: the sum is a, the difference a times the
      // twiddle. Its slot is vacant, as for any butterfly, and so is b's for a sum that moves.
      ntt_mul_root(slots[step.a], array.n, e, slots[step.difference]);
      if (step.sum != step.a) std::copy_n(slots[step.a], array.n + 1, slots[step.sum]);
      continue;
    }
    butterfly({slots[step.a], slots[step.b], slots[step.sum], slots[step.difference]}, array.n, e,
              spare);
  }
}

}  // namespace vandrelith
