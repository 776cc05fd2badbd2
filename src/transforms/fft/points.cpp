// Eight points are exactly b bytes, so both directions work in such groups, with unaligned accesses
// at byte offsets and shifts that are constants of the width.

#include "transforms/fft/points.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <utility>

namespace vandrelith {
namespace {

constexpr u32 group_points = 8;
constexpr u32 group_pairs = group_points / 2;

// A balanced digit is a b-bit digit read as a signed number, plus the bit just below it: the carry
// that its neighbour gave up by being read as negative. So no digit waits for another.
//
// These give the two digits from bit `position` of `bytes`, and read up to a byte before that bit
// and eight bytes after it.
#ifdef __SSE3__

// The bits go straight into the mantissas of two doubles whose exponents make the digit's lowest
// bit worth 1. The bit below is then worth 1/2, and a further 1/4 makes it decide the rounding.
template <u32 b>
inline Pair balanced_digits(const u8* bytes, u32 position) {
  constexpr u64 field = ((u64{2} << b) - 1) << 1;
  constexpr u64 sign_and_quarter = (u64{2} << b) | 1;
  constexpr auto power_of_two = [](u64 exponent) { return (1023 + exponent) << 52; };
  constexpr double rounder = 0x1p52;
  constexpr double excess = rounder + (1 << (b - 1));

  const u32 start = position + 6;  // two bits below the digit, counted from the byte before
  double window;
  std::memcpy(&window, bytes - 1 + start / 8, sizeof window);
  __m128i bits = _mm_castpd_si128(both(window));
  bits = _mm_srli_epi64(bits, start % 8) & _mm_set_epi64x(field << b, field);
  bits ^= _mm_set_epi64x(power_of_two(50 - b) | sign_and_quarter << b,
                         power_of_two(50) | sign_and_quarter);
  return (Pair{_mm_castsi128_pd(bits)} + both(rounder)) -
         Pair{excess + 0x1p50, excess + 0x1p50 / (1 << b)};
}

inline i64 nearest_integer(double x) { return _mm_cvtsd_si64(_mm_set_sd(x)); }

#else

template <u32 b>
inline Pair balanced_digits(const u8* bytes, u32 position) {
  const auto digit = [bytes](u32 start) {  // the bit below the digit, counted from the byte before
    u32 window;
    std::memcpy(&window, bytes - 1 + start / 8, sizeof window);
    const i32 halves = static_cast<i32>(window << (31 - b - start % 8)) >> (31 - b);
    return static_cast<double>((halves + 1) >> 1);
  };
  return {digit(position + 7), digit(position + b + 7)};
}

// What llrint does at the x87 unit's rounding to nearest, without the call: fistp rounds by the
// control word and pops the value it stored.
inline i64 nearest_integer(double x) {
  i64 result;
  asm("fistpll %0" : "=m"(result) : "t"(x) : "st");
  return result;
}

#endif

// Fills the real or the imaginary parts of `groups` groups.
template <u32 b>
void split_groups(ComplexPair* points, Pair ComplexPair::*part, const u8* bytes, usize groups) {
  for (; groups > 0; --groups, points += group_pairs, bytes += b) {
#pragma GCC unroll 4
    for (u32 j = 0; j < group_pairs; ++j) points[j].*part = balanced_digits<b>(bytes, 2 * b * j);
  }
}

// Adds point j of a group to `sum`, which holds all that lies above the last whole byte written,
// and writes the bytes that no later point can change. Nothing is written outside the group.
template <u32 b>
inline void emit_point(i64* sum, double point, u32 j, u8* bytes) {
  const u32 from = b * j / 8, to = b * (j + 1) / 8;
  *sum += nearest_integer(point) << (b * j % 8);
  if (from + 4 <= b) {
    std::memcpy(bytes + from, sum, 4);
  } else {
    for (u32 k = from; k < to; ++k) bytes[k] = static_cast<u8>(*sum >> 8 * (k - from));
  }
  *sum >>= 8 * (to - from);
}

struct Carries {
  i64 low;
  i64 high;
};

// The real parts make the lower half of the number and the imaginary parts the upper half: two
// carry chains that run side by side.
template <u32 b>
Carries join_groups(const ComplexPair* points, double scale, u8* bytes, usize groups) {
  const usize half = groups * b;
  Carries carries = {0, 0};
  for (; groups > 0; --groups, points += group_pairs, bytes += b) {
#pragma GCC unroll 4
    for (u32 j = 0; j < group_pairs; ++j) {
      const ComplexPair z = points[j] * scale;
      emit_point<b>(&carries.low, z.re[0], 2 * j, bytes);
      emit_point<b>(&carries.low, z.re[1], 2 * j + 1, bytes);
      emit_point<b>(&carries.high, z.im[0], 2 * j, bytes + half);
      emit_point<b>(&carries.high, z.im[1], 2 * j + 1, bytes + half);
    }
  }
  return carries;
}

struct WidthRoutines {
  decltype(&split_groups<points_min_width>) split;
  decltype(&join_groups<points_min_width>) join;
};

const WidthRoutines& routines_for(u32 width) {
  static constexpr auto table = []<u32... i>(std::integer_sequence<u32, i...>) {
    return std::array{
        WidthRoutines{split_groups<points_min_width + i>, join_groups<points_min_width + i>}...};
  }
  (std::make_integer_sequence<u32, points_max_width - points_min_width + 1>{});
  assert(width >= points_min_width && width <= points_max_width);
  return table[width - points_min_width];
}

// Adds a signed carry at word 0 and returns the one that leaves word n - 1.
i64 add_carry(u32* words, usize n, i64 carry) {
  for (usize i = 0; i < n && carry != 0; ++i) {
    carry += words[i];
    words[i] = static_cast<u32>(carry);
    carry >>= 32;
  }
  return carry;
}

// The number's b-byte groups, one after the other: the lower ones make the real parts of the
// points, the upper ones the imaginary parts.
struct GroupStream {
  decltype(&split_groups<points_min_width>) split_groups;
  ComplexPair* points;
  usize low_groups;
  usize b;

  // Groups [first, end), the bytes of group `first` at `bytes`.
  void split(usize first, usize end, const u8* bytes) const {
    const usize middle = std::clamp(low_groups, first, end);
    split_groups(points + first * group_pairs, &ComplexPair::re, bytes, middle - first);
    if (middle == end) return;
    split_groups(points + (middle - low_groups) * group_pairs, &ComplexPair::im,
                 bytes + (middle - first) * b, end - middle);
  }

  // The same from a copy of the words they read, with zeros below the number and above it.
  void split_copy(const u32* words, usize n, usize first, usize end, u32* scratch) const {
    if (first == end) return;
    constexpr usize padding = (points_max_width + sizeof(u64)) / sizeof(u32) + 1;
    const usize from = first == 0 ? 0 : (first * b - 1) / sizeof(u32);
    const usize to = std::min(n, (end * b + sizeof(u64)) / sizeof(u32) + 1);
    u32* copy = scratch;
    if (first == 0) *copy++ = 0;
    std::fill_n(std::copy(words + from, words + to, copy), padding, 0);
    split(first, end, reinterpret_cast<const u8*>(copy) + (first * b - sizeof(u32) * from));
  }
};

}  // namespace

bool points_split(ComplexPair* points, const u32* words, usize n, FftShape shape, u32* scratch) {
  assert(n > 0 && 32 * u64{n} <= shape.capacity());
  const usize b = shape.width, half_groups = shape.length() / (2 * group_points);
  const usize groups = std::min(sizeof(u32) * n / b + 1, 2 * half_groups);
  const GroupStream stream{routines_for(shape.width).split, points, std::min(groups, half_groups),
                           b};

  // Group g reads no byte outside [g * b - 1, g * b + b + 8). The groups for which that lies inside
  // the number are read from it, and the first and the last few from copies between zeros: this
  // spares a copy of the whole number.
  const usize inside_end = sizeof(u32) * n < b + 8 ? 0 : (sizeof(u32) * n - b - 8) / b + 1;
  const usize direct_end = std::min(groups, inside_end);
  if (direct_end <= 1) {
    stream.split_copy(words, n, 0, groups, scratch);
  } else {
    stream.split_copy(words, n, 0, 1, scratch);
    stream.split(1, direct_end, reinterpret_cast<const u8*>(words) + b);
    stream.split_copy(words, n, direct_end, groups, scratch);
  }
  // Real points leave their imaginary parts unwritten: the first pass reads none of them. Zeroing
  // them cost an FFT product of 10^5 words about 3% of its time.
  const usize size = half_groups * group_pairs;
  const bool real = groups <= half_groups;
  for (usize j = stream.low_groups * group_pairs; j < size; ++j) points[j].re = both(0);
  if (!real) {
    for (usize j = (groups - stream.low_groups) * group_pairs; j < size; ++j) {
      points[j].im = both(0);
    }
  }

  // The carry out of the very last point is worth 2^(L * b) = -1.
  if (32 * u64{n} == shape.capacity()) {
    points[0].re = points[0].re - Pair{static_cast<double>(words[n - 1] >> 31), 0};
  }
  return real;
}

u32 points_join(const ComplexPair* points, FftShape shape, u32* out) {
  const usize length = shape.length(), n = shape.capacity() / 32;
  const Carries carries = routines_for(shape.width)
                              .join(points, 4.0 / static_cast<double>(length),
                                    reinterpret_cast<u8*>(out), length / (2 * group_points));

  // Whatever leaves the top comes back negated. That settles within two more rounds, except for the
  // residue -1, which ends as zeros and a carry.
  i64 carry = carries.high + add_carry(out + n / 2, n / 2, carries.low);
  carry = add_carry(out, n, -carry);
  if (carry > 0) carry = add_carry(out, n, -1);
  if (carry < 0) carry = add_carry(out, n, 1);
  return static_cast<u32>(carry);
}

}  // namespace vandrelith
