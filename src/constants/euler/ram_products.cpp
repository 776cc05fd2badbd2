// The walk sizes H, P, B and A of each range from lgamma and the powers of two, replays the merge
// of every chunk above the lowest onto the running sum below it and then the join of the halves,
// and keeps the product with the most heap among those that stay in RAM.

#include "constants/euler/ram_products.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "bignum/multiply.h"
#include "bignum/ntt_mul.h"
#include "constants/euler/ab_engine.h"
#include "constants/euler/ab_model.h"
#include "platform/build.h"
#include "transforms/ntt/memory.h"

namespace vandrelith {
namespace {

// Words of H, P, B and A of a range; H is 0 where the range has none.
using Lengths = std::array<u64, 4>;

u64 words_of(double bits) { return u64(std::ceil(bits / 32)); }

// log2(b! / a!).
double factorial_bits(u64 a, u64 b) {
  return (std::lgamma(double(b) + 1) - std::lgamma(double(a) + 1)) * 1.4426950408889634;
}

// The exponent of 2 in m!.
u64 twos_in_factorial(u64 m) { return m - u64(std::popcount(m)); }

// A range (a, b] of the rising half, or the running sum when a = 0: P = b!/a! without its low zero
// words (each merge moves them into the exponent), H = P (1/(a + 1) + ... + 1/b), and B and A,
// whose terms n^(2j) (b!/j!)^2 span the powers of two from 2^(2(a+1)k) to the largest, 2^(2bk).
// Everything but P and H is kept to the precision at b.
Lengths rising_range(u64 p, u32 k, u64 a, u64 b, u64 precision) {
  const double p_bits = factorial_bits(a, b);
  const u64 zero_words = (twos_in_factorial(b) - twos_in_factorial(a)) / 32;
  const double powers = 2.0 * double(b - a) * k;
  const u64 full = p + 3;
  return {std::min(words_of(p_bits + std::log2(1 + std::log(double(b + 1) / double(a + 1)))), full),
          std::min(words_of(p_bits) - zero_words, full),
          std::min(words_of(powers) + 1, precision + 3),
          std::min(words_of(powers + p_bits) + 1, precision + 3)};
}

struct Walk {
  u32 levels;
  EulerRamProduct largest = {};

  // The words of x y kept to `precision`, noting what the product needs if it is formed in RAM.
  u64 product(u64 x, u64 y, u64 precision, bool square = false) {
    const u64 longer = std::max(x, y);
    const u64 shorter = std::min(x, y);
    const u64 kept = std::min(x + y, precision + 3);
    const u64 disk_min = square ? multiply_tuning.ntt_square_min : multiply_tuning.ntt_mul_min;
    if (x == 0 || y == 0 || (shorter >= disk_min && longer <= max_length_ratio * shorter)) {
      return kept;
    }
    // The operands come into RAM beside the result, each a block of two words more. Past the FFT
    // the product is one transform of both operands, or pieces of the longer one by the shorter,
    // while the shorter's words of the result are kept aside.
    const u64 operands = square ? x + 2 : x + y + 4;
    const u64 blocks = square ? 2 : 3;
    const u64 scratch = shorter < disk_min
                            ? mul_memory(square ? x : (x + y + 1) / 2, levels)
                            : ntt_mul_memory_max(x + y, levels) + 4 * shorter + heap_block_overhead;
    const u64 bytes = 4 * (operands + kept + 2) + blocks * heap_block_overhead + scratch;
    if (bytes > largest.bytes) largest = {longer, shorter, kept, bytes};
    return kept;
  }

  // The products of euler_merge, in its order.
  void merge(const Lengths& left, const Lengths& right, const EulerMergePrecisions& precisions) {
    const auto [Hl, Pl, Bl, Al] = left;
    const auto [Hr, Pr, Br, Ar] = right;
    const u64 hl_pr = product(Hl, Pr, precisions.harmonic);
    product(Hr, Pl, precisions.harmonic);
    product(Ar, Pl, precisions.right_terms);
    product(Pl, Pr, precisions.product);
    const u64 al_pr = product(Al, Pr, precisions.left_terms);
    const u64 pr2 = product(Pr, Pr, precisions.left_terms, true);
    product(al_pr, pr2, precisions.left_terms);
    product(hl_pr, Br, precisions.right_terms);
    product(Bl, pr2, precisions.left_terms);
  }
};

}  // namespace

EulerRamProduct euler_largest_ram_product(u64 p, u32 k, u32 levels) {
  const u64 n = u64{1} << k;
  const i64 largest = euler_largest_term(k);
  const auto precision_at = [&](u64 j) { return euler_precision_at_term(p, k, largest, j); };
  Walk walk = {levels};

  // The chunks do not depend on the heap, only whether they are merged on disk.
  SeriesPlan plan = euler_rising_plan_chunks(0, p, k, levels, ComputationMode::ram_only);
  for (u64 row = plan.count - 1; row-- != 0;) {
    const SeriesChunk& chunk = plan.rows[row];
    const u64 middle = precision_at(chunk.start);
    const u64 end = precision_at(chunk.end);
    walk.merge(rising_range(p, k, 0, chunk.start, middle),
               rising_range(p, k, chunk.start, chunk.end, end), {p, end, p, middle, end});
  }
  series_plan_release(&plan);

  // The join: the falling half has no H, and its B and A are far longer than p words.
  const u64 terms = euler_term_count(k, i64(p), largest);
  const Lengths falling = {0, std::min(words_of(factorial_bits(n, terms)), p + 3), p + 3, p + 3};
  walk.merge(rising_range(p, k, 0, n, p), falling, {p, p, p, p, p});
  return walk.largest;
}

}  // namespace vandrelith
