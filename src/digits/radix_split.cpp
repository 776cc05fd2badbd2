// Dividing by 10^(9w) splits an integer into a remainder, which gives the lowest w decimal words,
// and a quotient, which gives the rest. Since 10^9 < 2^32, a piece in binary always fits the slot
// that its decimal words will fill, so the conversion works in place in the output: pieces are
// never allocated or moved, and a thread needs heap only for the products of its divisions.
//
// From the top down, the levels divide on disk (when swapping), then show progress, then fork, and
// then run serially down to leaves of a few words.

#include "digits/radix_split.h"

#include <algorithm>
#include <array>

#include "bignum/multiply.h"
#include "bignum/progress.h"
#include "bignum/series_memory.h"
#include "digits/decimal_words.h"
#include "digits/radix_divide.h"
#include "runtime/fork_join.h"
#include "words/words.h"

namespace vandrelith {
namespace {

constexpr u32 disk_levels = 3;
constexpr u64 disk_min_words = 64;

// An integer in binary, with leading zeros, in the words that its decimal form is to replace.
using Slot = std::span<u32>;

// words = words * 2^32 + w in base 10^9. Returns how many words that adds.
usize decimal_words_shift_in(u32* words, usize count, u32 w) {
  usize i = 0;
  for (; i < count || w != 0; ++i) {
    const u64 value = (i < count ? u64{words[i]} << word_bits : 0) + w;
    w = u32(value / billion);
    words[i] = u32(value) - w * billion;
  }
  return i - count;
}

// Horner's rule. The decimal words are at least as many as the binary ones that they overwrite.
// What an integer has beyond the size of its table ends up in the highest leaf.
void binary_to_decimal_small(const BigInt& n) {
  std::array<u32, 2 * radix_leaf_words> binary;
  assert(n.length <= binary.size());
  std::copy_n(n.words, n.length, binary.begin());
  usize count = 0;
  for (usize i = usize(n.length); i-- != 0;) {
    count += decimal_words_shift_in(n.words, count, binary[i]);
  }
}

// In all that follows, `level` is where the search for the power to divide by starts.
bool is_leaf(const BigInt& n, int level) { return level < 0 || n.length <= radix_leaf_words; }

void radix_convert_serial(AllocationHeap* heap, Slot slot, RadixTable* table, int level) {
  BigInt n = bigint_view(slot);
  level = radix_find_level(heap, &n, table, level);
  if (level < 0) return binary_to_decimal_small(n);
  divide_and_modulus_ram(heap, slot, level, table, 0);
  const usize w = radix_level_words(*table, level);
  radix_convert_serial(heap, slot.first(w), table, level - 1);
  radix_convert_serial(heap, slot.subspan(w), table, level - 1);
}

void radix_convert_threaded(AllocationHeap* heap, Slot slot, RadixTable* table, int level,
                            u32 depth) {
  BigInt n = bigint_view(slot);
  if (depth == 0 || is_leaf(n, level)) {
    return radix_convert_serial(heap, slot, table, level);
  }
  level = radix_find_level(heap, &n, table, level);
  divide_and_modulus_ram(heap, slot, level, table, std::min(thread_levels, depth));
  const usize w = radix_level_words(*table, level);
  const auto half = [=](Slot piece) {
    return [=](AllocationHeap* own) {
      radix_convert_threaded(own, piece, table, level - 1, depth - 1);
    };
  };
  fork_join_heaps(heap, 0, half(slot.first(w)), half(slot.subspan(w)));
}

void show_splitting(const BigInt& n) {
  const ProgressMark mark(true, '-');
  progress_print_throttled("Splitting        : ", decimal_digits_in(n.length));
}

// The top `shown` levels stay on the calling thread, which may use the status line.
void radix_convert_ram(AllocationHeap* heap, Slot slot, RadixTable* table, int level, u32 shown,
                       u32 depth) {
  BigInt n = bigint_view(slot);
  if (shown == 0 || is_leaf(n, level)) {
    progress_print_throttled("Deconstructing   : ");
    return radix_convert_threaded(heap, slot, table, level, depth);
  }
  level = radix_find_level(heap, &n, table, level);
  show_splitting(n);
  divide_and_modulus_ram(heap, slot, level, table, std::min(thread_levels, depth));
  const usize w = radix_level_words(*table, level);
  const auto convert = [&](char trail, Slot piece) {
    const ProgressMark mark(true, trail);
    radix_convert_ram(heap, piece, table, level - 1, shown - 1, depth);
  };
  convert('1', slot.first(w));
  convert('0', slot.subspan(w));
}

void move_into_slot(AllocationHeap* heap, BigInt* n, Slot slot) {
  assert(n->length <= slot.size());
  bigint_load(heap, n);
  std::fill(std::copy_n(n->words, n->length, slot.begin()), slot.end(), 0);
  bigint_release(n);
}

void radix_convert_swap(AllocationHeap* heap, BigInt* n, Slot slot, RadixTable* table, int level,
                        u32 on_disk, u32 depth) {
  if (on_disk == 0 || n->length < disk_min_words) {
    // The one level that is shown reads back its own power and reciprocal; those that the threads
    // share are all here before they start.
    const ProgressMark mark(true, ':');
    const u64 length = n->length;
    move_into_slot(heap, n, slot);
    radix_table_swap_in(heap, table, length);
    return radix_convert_ram(heap, slot, table, level, 1, depth);
  }
  radix_table_swap_out(table);
  level = radix_find_level(heap, n, table, level);
  show_splitting(*n);
  BigInt quotient;
  divide_and_modulus_swap(heap, n, &quotient, level, table, std::min(thread_levels, depth));
  const usize w = radix_level_words(*table, level);
  const auto convert = [&](char trail, BigInt* piece, Slot place) {
    const ProgressMark mark(true, trail);
    radix_convert_swap(heap, piece, place, table, level - 1, on_disk - 1, depth);
  };
  convert('1', n, slot.first(w));
  convert('0', &quotient, slot.subspan(w));
}

// Up to four pieces a thread, so that uneven pieces even out.
u32 thread_depth(u32 levels) { return std::min(2 * levels, levels + 2); }

int top_level(const RadixTable& table) { return int(table.shape.level_count) - 1; }

}  // namespace

u32* radix_convert_entry(AllocationHeap* heap, BigInt* n, std::span<u32> out, RadixTable* table,
                         u32 levels) {
  // A third level stays unforked where the forked ones would reach down to the FFT, whose memory
  // is large for the size of its operands. A piece may have series_slack_words beyond its share.
  const u64 piece =
      halved_words(radix_top_power_words(radix_shape(n->length)) + series_slack_words, 2);
  const u32 shown = forks_reach_fft(piece, levels + 2) ? 3 : 2;

  move_into_slot(heap, n, out);
  out = {static_cast<u32*>(heap_slide_down(out.data())), out.size()};
  radix_convert_ram(heap, out, table, top_level(*table), shown, thread_depth(levels));
  return out.data();
}

void radix_convert_entry_swap(AllocationHeap* heap, BigInt* n, std::span<u32> out,
                              RadixTable* table, u32 levels) {
  radix_convert_swap(heap, n, out, table, top_level(*table), disk_levels, thread_depth(levels));
}

}  // namespace vandrelith
