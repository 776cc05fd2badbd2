// A product takes the first row of the product table that holds it, then of the square table, and
// beyond both the search's answer: the longest length whose smallest elements hold it and the three
// below, each with the first FFT-sized elements that fit, of which the smallest array wins.

#include "transforms/ntt/parameters.h"

#include <algorithm>

#include "platform/build.h"
#include "runtime/fatal.h"
#include "transforms/ntt/pointwise_plan.h"

namespace vandrelith {
namespace {

constexpr u32 search_min_k = 9;
constexpr u32 search_max_k = 31;
constexpr u32 search_lengths = 4;
constexpr u32 search_max_d = 31;

// The smallest elements of the FFT kind with which 2^k of them hold the product.
std::optional<NttParams> first_fit(u32 k, u64 words) {
  for (NttParams params{k, 1}; params.d <= search_max_d; ++params.d) {
    const u64 n = params.n();
    if (n % 4 == 0 &&
        std::ranges::binary_search(element_product_table, 32 * n, {}, &FftShape::capacity) &&
        params.capacity() >= words) {
      return params;
    }
  }
  return {};
}

const NttParams* find_row(std::span<const NttParams> table, u64 words) {
  const auto row = std::ranges::lower_bound(table, words, {}, &NttParams::capacity);
  return row == table.end() ? nullptr : &*row;
}

}  // namespace

std::optional<NttParams> ntt_params_search(u64 words) {
  if (words > ntt_search_max_words) return {};

  // d = 1 gives each length its smallest elements, so nothing is gained beyond the first that fits.
  u32 longest = search_min_k;
  while (NttParams{longest, 1}.capacity() < words) {
    if (++longest > search_max_k) return {};
  }

  std::optional<NttParams> best;
  for (u32 k = longest; k > longest - search_lengths; --k) {
    const std::optional<NttParams> fit = first_fit(k, words);
    if (fit && (!best || fit->n() << k < best->n() << best->k)) best = fit;
  }
  return best;
}

NttParams ntt_square_params_estimate(u64 words) {
  if (const NttParams* row = find_row(ntt_square_params_table, words)) return *row;
  const std::optional<NttParams> found = ntt_params_search(words);
  if (!found) fatal_product_limit();
  return *found;
}

NttParams ntt_params_estimate(u64 words) {
  const NttParams* const row = find_row(ntt_product_params_table, words);
  return row ? *row : ntt_square_params_estimate(words);
}

NttParams ntt_params_lookup(u64 words) {
  if (words > max_product_words) fatal_product_limit();
  return ntt_params_estimate(words);
}

NttParams ntt_square_params_lookup(u64 words) {
  if (words > max_product_words) fatal_product_limit();
  return ntt_square_params_estimate(words);
}

void fatal_product_limit() {
  fatal_message("Maximum supported multiplication size has been exceeded.");
}

}  // namespace vandrelith
