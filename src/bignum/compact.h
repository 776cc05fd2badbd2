// Packing several numbers at the bottom of their heap, so that its free space is in one piece for
// the next large product.

#pragma once

#include <algorithm>
#include <array>
#include <functional>

namespace vandrelith {

// Calls slide(number) for each, lowest block first: a block can only move into room that the ones
// below it have already given up.
template <class Number, std::size_t count, class BlockOf, class Slide>
void compact_in_address_order(std::array<Number*, count> numbers, BlockOf block_of, Slide slide) {
  for (auto next = numbers.begin(); next != numbers.end(); ++next) {
    std::iter_swap(next, std::ranges::min_element(next, numbers.end(), {}, block_of));
    slide(*next);
  }
}

}  // namespace vandrelith
