// Each estimate is its arrays and operands plus the transform's scratch and a multiplication's
// element scratch for each of 2^depth threads, and the heap's overhead for five blocks. The _max
// forms take the largest over the rows of both tables up to the size, and the search's answer.

#include "transforms/ntt/memory.h"

#include <algorithm>

#include "platform/build.h"
#include "runtime/heap.h"
#include "transforms/ntt/parameters.h"
#include "transforms/ntt/pointwise_plan.h"
#include "words/truncation.h"

namespace vandrelith {
namespace {

// Two arrays, the operands, and the scratch of the transform and of the element products; or the
// three arrays of a pair of products and the two scratches.
constexpr u64 max_blocks = 5;

// `words` of data, and the scratch of 2^depth threads.
u64 bytes_with_scratch(u64 words, NttParams params, u32 depth) {
  const u64 scratch =
      ntt_scratch_words(params.n(), depth) + (pointwise_mul_scratch_words(params.n()) << depth);
  return sizeof(u32) * (words + scratch) + max_blocks * heap_block_overhead;
}

u64 square_memory(u64 more_words, NttParams params, u32 levels) {
  return bytes_with_scratch(params.array_words() + more_words, params, params.depth(levels));
}

u64 small_square_swap_memory(u64 a, NttParams params, u32 levels) {
  return square_memory(a + ntt_square_spare_words, params, levels);
}

u64 folded_memory(NttParams params, u32 levels) {
  return bytes_with_scratch(params.array_words() / 4 * 5, params, params.depth(levels));
}

// The largest memory(capacity) over both tables, up to the rows that hold `words`, and for the
// search's answer. Between two capacities the parameters do not change.
template <class Memory>
u64 max_over_capacities(u64 words, Memory memory) {
  const std::optional<NttParams> found = ntt_params_search(words);
  if (!found) fatal_product_limit();
  u64 most = memory(std::min(found->capacity(), ntt_search_max_words));
  for (const auto table : {ntt_square_params_table, ntt_product_params_table}) {
    for (const NttParams& row : table) {
      most = std::max(most, memory(row.capacity()));
      if (row.capacity() >= words) break;
    }
  }
  return most;
}

}  // namespace

u64 ntt_mul_memory(u64 words, u32 levels) {
  const NttParams params = ntt_params_estimate(words);
  return bytes_with_scratch(2 * params.array_words(), params, std::min(params.k, levels));
}

u64 ntt_mul_memory_max(u64 words, u32 levels) {
  return max_over_capacities(words, [&](u64 capacity) {
    return std::max(ntt_mul_memory(capacity, levels),
                    square_memory(0, ntt_square_params_estimate(capacity), levels));
  });
}

u64 ntt_mul_pair_memory(NttParams params, u32 levels) {
  return bytes_with_scratch(3 * params.array_words(), params, params.depth(levels));
}

u64 ntt_square_swap_memory(u64 a, u64 skip, u32 levels) {
  const Truncation cut = truncate_lengths(a, a, skip);
  return square_memory(2 * a - skip, ntt_square_params_lookup(2 * cut.a), levels);
}

u64 ntt_mul_swap_memory(u64 a, u64 b, u64 skip, u32 levels) {
  const Truncation cut = truncate_lengths(a, b, skip);
  const NttParams params = ntt_params_lookup(cut.a + cut.b);
  return bytes_with_scratch(2 * params.array_words() + cut.a + cut.b, params, params.depth(levels));
}

u64 ntt_square_swap_small_memory(u64 a, u64 skip, u32 levels) {
  const Truncation cut = truncate_lengths(a, a, skip);
  return small_square_swap_memory(cut.a, ntt_square_params_lookup(2 * cut.a), levels);
}

u64 ntt_mul_swap_small_memory(u64 a, u64 b, u64 skip, u32 levels) {
  const Truncation cut = truncate_lengths(a, b, skip);
  return folded_memory(ntt_params_lookup(2 * std::max(cut.a, cut.b)), levels);
}

u64 ntt_swap_memory_max(u64 n, u32 levels) {
  if (n == 0) return 0;
  return max_over_capacities(2 * n, [&](u64 capacity) {
    return std::max(
        small_square_swap_memory(capacity / 2, ntt_square_params_estimate(capacity), levels),
        folded_memory(ntt_params_estimate(capacity), levels));
  });
}

}  // namespace vandrelith
