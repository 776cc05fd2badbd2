// Every value that differs between vandrelith64 and vandrelith32.

#pragma once

#include "platform/types.h"

namespace vandrelith {

inline constexpr bool is_64_bit = sizeof(void*) == 8;

template <class T>
constexpr T by_build(T x64, T x86) {
  return is_64_bit ? x64 : x86;
}

inline constexpr const char* version_number = "0.4.2 Build 7438";
inline constexpr const char* build_tag = by_build("x64 SSE3", "x86");
inline constexpr const char* version_text =
    by_build("0.4.2 Build 7438 (x64 SSE3)", "0.4.2 Build 7438 (x86)");

// The operand lengths, in words, from which each method of multiplication takes over. Unequal
// operands go by the shorter one.
struct MultiplyTuning {
  u32 karatsuba_square_min;
  u32 karatsuba_mul_min;
  u32 fft_square_min;
  u32 fft_mul_min;
  u32 ntt_square_min;
  u32 ntt_mul_min;
  u32 pointwise_square_min;  // NTT elements from this size are squared by the FFT
  u32 pointwise_mul_min;
};

inline constexpr MultiplyTuning multiply_tuning =
    by_build<MultiplyTuning>({36, 18, 54, 58, 12000, 12000, 28, 28},  //
                             {29, 14, 100, 100, 500000, 500000, 75, 75});

// The longest product that is computed, and the longest for which parameters are sought, in words.
inline constexpr u64 max_product_words = by_build<u64>(20'000'000'000'000, 0xFFFF'FFFF);
inline constexpr u64 ntt_search_max_words = by_build<u64>(~u64{0}, max_product_words);

// In the 32-bit build the FFT lengths end where a product's bit count would outgrow 32 bits.
inline constexpr usize fft_length_rows = by_build(48, 45);

// The cache that one column of a long number-theoretic transform is cut to fit.
inline constexpr u64 ntt_column_bytes = by_build(3, 2) << 20;

// A precision, in words, that stands for every word of a number.
inline constexpr u64 unlimited_precision = (u64{1} << by_build(62, 30)) - 1;

}  // namespace vandrelith
