// The integer types of the whole program.
//
// A word is a u32, and a number is an array of words, least significant first, in base B = 2^32.
// Whatever can outgrow a 32-bit address space (digit counts, term indices, file offsets, memory
// estimates) is 64-bit in both builds; usize is for arrays that are already in memory.

#pragma once

#include <cstddef>
#include <cstdint>

namespace vandrelith {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i32 = std::int32_t;
using i64 = std::int64_t;
using usize = std::size_t;

}  // namespace vandrelith
