// The lengths of the floating-point FFT, and how many bits a point may carry at each of them.
//
// A length is L = 2^m points, with code 4m, or L = 3 * 2^(m-1), with code 4m + 2, so codes ascend
// with their lengths and no transform is more than half as long again as it needs to be.

#pragma once

#include <algorithm>
#include <span>

#include "platform/types.h"

namespace vandrelith {

inline constexpr u32 fft_min_code = 24;  // 64 points

// 96 points are not a length: the transforms end in blocks of 64.
constexpr u32 fft_next_code(u32 code) { return code + (code == fft_min_code ? 4 : 2); }

constexpr bool fft_has_radix3(u32 code) { return code % 4 != 0; }

constexpr u64 fft_length_from_code(u32 code) {
  return u64{fft_has_radix3(code) ? 3u : 2u} << (code / 4 - 1);
}

// A transform of L points of `width` bits. It multiplies modulo 2^capacity + 1.
struct FftShape {
  u32 code;
  u32 width;

  constexpr u64 length() const { return fft_length_from_code(code); }
  constexpr u64 capacity() const { return length() * width; }
};

// Lowers an odd width by one if the shape then still holds so many bits.
constexpr FftShape fft_prefer_even_width(FftShape shape, u64 bits) {
  const FftShape even = {shape.code, shape.width & ~1u};
  return even.capacity() >= bits ? even : shape;
}

// A step of a table of widths: the widest point of the lengths up to `length`.
struct WidthLimit {
  u32 length;
  u32 width;
};

constexpr u32 widest_point(std::span<const WidthLimit> limits, u32 code) {
  return std::ranges::lower_bound(limits, fft_length_from_code(code), {}, &WidthLimit::length)
      ->width;
}

// Every length with its widest point, by ascending capacity.
extern const std::span<const FftShape> fft_length_table;

// The first row that holds a product of so many bits; the table's size when there is none.
usize fft_table_index(u64 bits);

// That row. Beyond the table the program stops with "Maximum FFT size Exceeded.".
FftShape fft_table_row(u64 bits);

// The shape for a product of twice `operand_bits` bits: its row, with an odd width lowered by one
// if the product still fits. Stops like fft_table_row.
FftShape fft_choose_length(u64 operand_bits);

}  // namespace vandrelith
