// Angles are whole units of 1/(3 * 2^40) turn, so each node's is exact; the library's cos and sin
// see only angles up to 45 degrees, in extended precision, and symmetry gives the rest. A table
// that must grow is built anew, in each family up to the longest length asked for.

#include "transforms/fft/twiddles.h"

#include <algorithm>
#include <cmath>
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

// Only angles up to 45 degrees reach the library, in extended precision; the rest is symmetry. An
// error in a root is an error in a whole pass, so the last bit is worth having.
Root root_at(u64 angle) {
  const u64 rest = angle % quarter_turn;
  const u64 reduced = std::min(rest, quarter_turn - rest);
  const long double radians = 2 * std::numbers::pi_v<long double> * reduced / full_turn;
  Root w = {static_cast<double>(std::cos(radians)), static_cast<double>(std::sin(radians))};
  if (reduced != rest) w = {w.im, w.re};
  for (u64 quarters = angle / quarter_turn % 4; quarters > 0; --quarters) w = {-w.im, w.re};
  return w;
}

// Fills the entries below `count` of the subtree of a node whose r has the given angle. Returns the
// node's w^2, which is the w of its parent if the node is a first child.
Root fill_subtree(Twiddles* table, usize count, usize node, u64 angle) {
  const Root w2 = root_at(angle / 2);
  if (2 * node >= count) {
    table[node] = {root_at(angle / 4), w2, root_at(angle / 4 * 3)};
  } else {
    table[node] = {fill_subtree(table, count, 2 * node, angle / 2), w2, root_at(angle / 4 * 3)};
    fill_subtree(table, count, 2 * node + 1, angle / 2 + full_turn / 2);
  }
  return w2;
}

// Rebuilds the table of the family of `code`, unless it already serves that length.
void grow(Twiddles** table, u32 built, u32 code) {
  if (code <= built) return;
  const usize count = fft_length_from_code(code) / 8;  // the last level has nodes of four pairs
  heap_aligned_free(*table);
  *table = heap_array<Twiddles>(nullptr, count, 64);
  // vandrelith32 computes its long doubles at the precision of doubles; the roots get all 64 bits.
  const u16 control = platform::x87_control_word();
  if (!is_64_bit) {
    platform::set_x87_control_word(control | platform::x87_precision_64_bits);
  }
  if (fft_has_radix3(code)) {
    fill_subtree(*table, count, 3, full_turn / 12 * 9);
    fill_subtree(*table, count, 4, full_turn / 12);
    fill_subtree(*table, count, 5, full_turn / 12 * 5);
  } else {
    fill_subtree(*table, count, 1, quarter_turn);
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
  twiddles_ensure(&shared, fft_choose_length(32 * std::min(n, twiddles_max_words)).code);
}

void twiddles_free() {
  if (twiddle_tables != nullptr) twiddles_release(twiddle_tables);
  twiddle_tables = nullptr;
}

}  // namespace vandrelith
