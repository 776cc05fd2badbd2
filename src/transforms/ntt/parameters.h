// The shape of the transform for a product of a given size: from a tuned table, or beyond the
// tables from a search for the smallest array.

#pragma once

#include <optional>
#include <span>

#include "transforms/ntt/array.h"

namespace vandrelith {

// 2^k elements, whose root of unity is omega^d. In all that are used, k is at least 3 and n is an
// element size and a multiple of 4.
struct NttParams {
  u32 k;
  u32 d;

  // An element has n + 1 words, and takes `chunk` words of an operand. That leaves a coefficient of
  // the product one word to grow into, and one that must stay zero: the error check.
  constexpr u64 n() const { return (u64{d} << k) / 128; }
  constexpr u64 chunk() const { return n() / 2 - 1; }

  // The longest product, and the size of one array, in words.
  constexpr u64 capacity() const { return chunk() << k; }
  constexpr u64 array_words() const { return (n() + 1) << k; }

  // How often the work is halved onto new threads: each keeps at least four elements.
  constexpr u32 depth(u32 levels) const { return levels < k - 2 ? levels : k - 2; }

  // The array at `data`, or one of 2^halvings times fewer elements.
  NttArray array(u32* data, u32 halvings = 0) const {
    return {data, usize(n()), usize(n() + 1), k - halvings};
  }

  bool operator==(const NttParams&) const = default;
};

// By ascending capacity.
extern const std::span<const NttParams> ntt_square_params_table;
extern const std::span<const NttParams> ntt_product_params_table;

// The smallest array among the four longest useful transforms that holds a product of so many
// words. Nothing if there is none.
std::optional<NttParams> ntt_params_search(u64 words);

// The parameters of a product, and of a square, that is `words` long. Beyond the largest product
// the program stops.
NttParams ntt_params_lookup(u64 words);
NttParams ntt_square_params_lookup(u64 words);

// The same for estimates, which go on for as long as the search finds something.
NttParams ntt_params_estimate(u64 words);
NttParams ntt_square_params_estimate(u64 words);

[[noreturn]] void fatal_product_limit();

}  // namespace vandrelith
