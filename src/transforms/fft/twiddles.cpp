// Angles are whole units of 1/(3 * 2^40) turn, so each node's is exact, and symmetry reduces each
// to at most 45 degrees. A table that must grow is built anew, in each family up to the longest
// length asked for.
//
// Every root is the library's long-double cos and sin of its reduced angle, rounded once to double,
// but it is mostly formed as a product. The roots of a table lie at multiples of 2^s units, s set
// by its depth (below), so a reduced angle a = h + l, with h a multiple of 2^(k+s) and 0 <= l <
// 2^(k+s), takes its parts from two tables of a few hundred entries: cos a = cos h cos l - sin h
// sin l and sin a = sin h cos l + cos h sin l, in long doubles. With the library within 2 units of
// the last place of its 64-bit significand (a relative 2^-62), each product is within a relative
// 9 * 2^-64. The two terms of the sine are not negative, and those of the cosine add up to
// cos(h - l) <= 1 while cos a >= 1/sqrt(2); with the last rounding each part is within a relative
// 14 * 2^-64 of the truth, and within 18 * 2^-64, so 18 units of its last place, of the library's
// own value. The two can round to different doubles only if the 11 bits that the rounding drops lie
// that close to the halfway pattern 10000000000; where they lie within 32 of it, for about 3% of
// the parts, the library's value is computed after all. So each root is, to the bit, what one call
// of cos and one of sin would give, for about one call in thirty.

#include "transforms/fft/twiddles.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "platform/build.h"
#include "platform/processor.h"
#include "runtime/heap.h"
#include "transforms/fft/lengths.h"

namespace vandrelith {
namespace {

// Angles are whole numbers, in units so small that every node's is exact.
constexpr u64 full_turn = u64{3} << 40;
constexpr u64 quarter_turn = full_turn / 4;

struct ExtendedRoot {
  long double re;
  long double im;
};

// An error in a root is an error in a whole pass, so the last bit is worth having: the library
// sees only angles up to 45 degrees, in extended precision.
long double radians_of(u64 reduced) {
  return 2 * std::numbers::pi_v<long double> * reduced / full_turn;
}

ExtendedRoot library_root(u64 reduced) {
  const long double radians = radians_of(reduced);
  return {std::cos(radians), std::sin(radians)};
}

// How close, in units of the last place, the 11 bits that rounding to double drops from a long
// double must come to the halfway pattern for that rounding to be left to the library's value.
constexpr u64 halfway_margin = 32;

static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 8,
              "the roots are formed in the x87 unit's extended format, whose low 8 bytes hold the "
              "whole significand");

bool near_halfway(long double x) {
  u64 significand;
  std::memcpy(&significand, &x, sizeof significand);
  // Within the margin of 0x400 either way, in one unsigned comparison.
  return (significand & 0x7ff) - (0x400 - halfway_margin) <= 2 * halfway_margin;
}

// The roots of a table's reduced angles, from the roots of their high and low parts.
struct AngleSplit {
  u32 shift;                 // every angle asked for is a multiple of 2^shift units
  u32 low_bits;              // the low part is below 2^(low_bits + shift) units
  const ExtendedRoot* high;  // at the multiples of 2^(low_bits + shift) up to 45 degrees
  const ExtendedRoot* low;   // at the multiples of 2^shift below that
};

Root reduced_root(const AngleSplit& split, u64 reduced) {
  assert(reduced % (u64{1} << split.shift) == 0);
  const u64 index = reduced >> split.shift;
  const ExtendedRoot h = split.high[index >> split.low_bits];
  const ExtendedRoot l = split.low[index & ((u64{1} << split.low_bits) - 1)];
  const long double re = h.re * l.re - h.im * l.im;
  const long double im = h.im * l.re + h.re * l.im;
  Root w = {static_cast<double>(re), static_cast<double>(im)};
  if (near_halfway(re)) w.re = static_cast<double>(std::cos(radians_of(reduced)));
  if (near_halfway(im)) w.im = static_cast<double>(std::sin(radians_of(reduced)));
  return w;
}

Root root_at(const AngleSplit& split, u64 angle) {
  const u64 rest = angle % quarter_turn;
  const u64 reduced = std::min(rest, quarter_turn - rest);
  Root w = reduced_root(split, reduced);
  if (reduced != rest) w = {w.im, w.re};
  for (u64 quarters = angle / quarter_turn % 4; quarters > 0; --quarters) w = {-w.im, w.re};
  return w;
}

// Fills the entries below `count` of the subtree of a node whose r has the given angle and whose
// w^2 is given. The node's w is also the w^2 of its first child; that of the second child, a
// quarter turn further on, is i times it, and root_at gives it so to the bit, from the same reduced
// angle.
void fill_subtree(const AngleSplit& split, Twiddles* table, usize count, usize node, u64 angle,
                  Root w2) {
  if (2 * node >= count) {
    table[node] = {root_at(split, angle / 4), w2, root_at(split, angle / 4 * 3)};
    return;
  }
  const Root w = root_at(split, angle / 4);
  table[node] = {w, w2, root_at(split, angle / 4 * 3)};
  fill_subtree(split, table, count, 2 * node, angle / 2, w);
  fill_subtree(split, table, count, 2 * node + 1, angle / 2 + full_turn / 2, {-w.im, w.re});
}

// The same for a node at the top of a tree.
void fill_tree(const AngleSplit& split, Twiddles* table, usize count, usize node, u64 angle) {
  fill_subtree(split, table, count, node, angle, root_at(split, angle / 2));
}

// A node at depth d, in [2^d, 2^(d+1)), has an r whose angle is a multiple of 3 * 2^(38-d) units
// in the family of 2^k points (node 1 is at 2^38 * 3) and of 2^(39-d) in the other (nodes 3, 4
// and 5 are at 2^38 times 9, 1 and 5). Its roots, at a half, a quarter and three quarters of that,
// are multiples of 2^(36-d) in both, and the deepest node of a table is its last.
u32 angle_shift(usize count) { return 36 - (std::bit_width(count - 1) - 1); }

// The nodes of the table that serves lengths up to `code` of its family: the last level has nodes
// of four pairs.
usize table_nodes(u32 code) { return fft_length_from_code(code) / 8; }

u32 init_code(u64 n) { return fft_choose_length(32 * std::min(n, twiddles_max_words)).code; }

// Rebuilds the table of the family of `code`, unless it already serves that length.
void grow(Twiddles** table, u32 built, u32 code) {
  if (code <= built) return;
  const usize count = table_nodes(code);
  heap_aligned_free(*table);
  *table = heap_array<Twiddles>(nullptr, count, 64);
  // The reduced angles, in units of 2^shift, run up to 45 degrees; their high and low parts split
  // the bits of that between them.
  const u32 shift = angle_shift(count);
  const u64 top = quarter_turn / 2 >> shift;
  const u32 low_bits = (std::bit_width(top) + 1) / 2;
  const ScratchArray<ExtendedRoot> high(nullptr, (top >> low_bits) + 1);
  const ScratchArray<ExtendedRoot> low(nullptr, u64{1} << low_bits);
  const AngleSplit split = {shift, low_bits, high, low};
  // vandrelith32 computes its long doubles at the precision of doubles; the roots get all 64 bits.
  const u16 control = platform::x87_control_word();
  if (!is_64_bit) {
    platform::set_x87_control_word(control | platform::x87_precision_64_bits);
  }
  for (u64 i = 0; i <= top >> low_bits; ++i) high[i] = library_root(i << (low_bits + shift));
  for (u64 j = 0; j < u64{1} << low_bits; ++j) low[j] = library_root(j << shift);
  if (fft_has_radix3(code)) {
    fill_tree(split, *table, count, 3, full_turn / 12 * 9);
    fill_tree(split, *table, count, 4, full_turn / 12);
    fill_tree(split, *table, count, 5, full_turn / 12 * 5);
  } else {
    fill_tree(split, *table, count, 1, quarter_turn);
  }
  platform::set_x87_control_word(control);
}

}  // namespace

TwiddleTables* twiddle_tables = nullptr;

void twiddles_ensure(TwiddleTables* tables, u32 code) {
  for (const u32 top : {code, code - 2}) {  // the longest of each family
    grow(fft_has_radix3(top) ? &tables->radix3 : &tables->pow2, tables->max_code, top);
  }
  tables->max_code = std::max(tables->max_code, code);
}

void twiddles_release(TwiddleTables* tables) {
  heap_aligned_free(tables->pow2);
  heap_aligned_free(tables->radix3);
  *tables = {};
}

void twiddles_init(u64 n) {
  static TwiddleTables shared;
  twiddle_tables = &shared;
  twiddles_ensure(&shared, init_code(n));
}

u64 twiddles_bytes(u64 n) {
  const u32 code = init_code(n);
  return sizeof(Twiddles) * (table_nodes(code) + table_nodes(code - 2));
}

void twiddles_free() {
  if (twiddle_tables != nullptr) twiddles_release(twiddle_tables);
  twiddle_tables = nullptr;
}

}  // namespace vandrelith
