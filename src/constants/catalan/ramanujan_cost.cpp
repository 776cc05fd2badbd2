// The series' own share of the estimate of a run of Catalan's constant by Ramanujan's formula.
//
// It is measured on the Lupas series of the same constant, which gains a word in 16 terms where
// this one takes 8 steps: the first chunk ends where the Lupas Q, which grows as this D does,
// reaches the precision still needed. That puts the first merge a little higher than this series'
// own plan would.

#include "bignum/multiply.h"
#include "bignum/series_memory.h"
#include "constants/catalan/lupas.h"
#include "constants/catalan/ramanujan_series.h"

namespace vandrelith {
namespace {

struct FirstMerge {
  u64 precision;  // still needed after the first chunk
  u64 words;      // of the first chunk's products
};

FirstMerge first_merge(u64 p) {
  const u64 end = chunk_end(Lupas{}, 0, term_count(Lupas{}, p), p, 0);
  return {precision_at_term(Lupas{}, p, end), u64(products_size(CatalanRamanujan{}, end))};
}

}  // namespace

u64 catalan_ramanujan_swap_bytes(u64 p) {
  const FirstMerge merge = first_merge(p);
  return std::max(4 * p + 4 * merge.words + 12 * merge.precision, 12 * p);
}

u64 catalan_ramanujan_ram_bytes(u64 p, u32 k) {
  const FirstMerge merge = first_merge(p);
  return std::max(
      4 * (2 * p + 3 * merge.precision + merge.words) + series_memory_levels(p, k, 1, 1),
      12 * p + mul_memory(p + series_slack_words, k));
}

}  // namespace vandrelith
