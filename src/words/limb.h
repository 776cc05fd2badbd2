// Word arrays seen as limbs: the widest unit that the processor adds and multiplies at once, two
// words in the 64-bit build and one in the 32-bit build.
//
// A number may start at any word, so limbs are loaded and stored without regard to alignment. The
// loops here take whole limbs only; words.h deals with the odd word.

#pragma once

#include <cstring>

#include "platform/types.h"

namespace vandrelith {

#ifdef __x86_64__
using Limb = u64;
using DoubleLimb = unsigned __int128;
#define VANDRELITH_JUMP_IF_NO_STEPS "jrcxz"  // the loops' count is in rcx, or ecx
#define VANDRELITH_CARRY_PLACE "+&r"  // the carry in and out, or in memory for want of registers
#else
using Limb = u32;
using DoubleLimb = u64;
#define VANDRELITH_JUMP_IF_NO_STEPS "jecxz"
#define VANDRELITH_CARRY_PLACE "+m"
#endif

inline constexpr u32 word_bits = 32;
inline constexpr u32 limb_bits = 8 * sizeof(Limb);
inline constexpr usize limb_words = limb_bits / word_bits;

// The words of an n-word number that fill whole limbs.
constexpr usize whole_limb_words(usize n) { return n - n % limb_words; }

inline Limb load_limb(const u32* p) {
  Limb limb;
  std::memcpy(&limb, p, sizeof limb);
  return limb;
}

inline void store_limb(u32* p, Limb limb) { std::memcpy(p, &limb, sizeof limb); }

// dst = a + b + carry, or a - b - carry, over `count` limbs. Returns the carry or borrow, 0 or 1.
// dst may be a or b, or start below them.
template <bool subtract>
inline u32 limbs_add_or_sub(const u32* a, const u32* b, usize count, u32* dst, u32 carry) {
#if defined(__x86_64__) || defined(__i386__)
  // Compilers do not keep a carry in the flags around a loop; lea, dec and jrcxz leave it there.
  // The 32-bit build runs the same loop on limbs of one word.
  usize steps = count % 4;
  Limb t;
  asm volatile(
      R"(
      .macro limb_step offset
        mov \offset(%[a]), %[t]
        .if %c[subtract]
          sbb \offset(%[b]), %[t]
        .else
          adc \offset(%[b]), %[t]
        .endif
        mov %[t], \offset(%[dst])
      .endm
        negl %[carry]
        )" VANDRELITH_JUMP_IF_NO_STEPS R"( 2f
      1:
        limb_step 0
        lea %c[size](%[a]), %[a]
        lea %c[size](%[b]), %[b]
        lea %c[size](%[dst]), %[dst]
        dec %[steps]
        jnz 1b
      2:
        mov %[blocks], %[steps]
        )" VANDRELITH_JUMP_IF_NO_STEPS R"( 4f
      3:
        limb_step 0
        limb_step %c[size]
        limb_step 2*%c[size]
        limb_step 3*%c[size]
        lea 4*%c[size](%[a]), %[a]
        lea 4*%c[size](%[b]), %[b]
        lea 4*%c[size](%[dst]), %[dst]
        dec %[steps]
        jnz 3b
      4:
        movl $0, %[carry]
        adcl $0, %[carry]
      .purgem limb_step
      )"
      : [a] "+&r"(a), [b] "+&r"(b), [dst] "+&r"(dst), [steps] "+&c"(steps),
        [carry] VANDRELITH_CARRY_PLACE(carry), [t] "=&r"(t)
      : [blocks] "rm"(count / 4), [subtract] "n"(int{subtract}), [size] "n"(sizeof(Limb))
      : "cc", "memory");
#else
  for (usize i = 0; i < count; ++i) {
    const u64 sum = subtract ? u64{a[i]} - b[i] - carry : u64{a[i]} + b[i] + carry;
    dst[i] = u32(sum);
    carry = u32(sum >> word_bits) & 1;
  }
#endif
  return carry;
}

// dst = src * x, or dst += src * x, over `count` limbs. Returns the limb that is carried out.
// dst may be src.
template <bool accumulate>
inline Limb limbs_mul_row(const u32* src, usize count, Limb x, u32* dst) {
  Limb carry = 0;
#pragma GCC unroll 2
  for (usize i = 0; i < count * limb_words; i += limb_words) {
    const DoubleLimb product = DoubleLimb{load_limb(src + i)} * x;
    Limb low = Limb(product);
    Limb high = Limb(product >> limb_bits);
    if constexpr (accumulate) high += __builtin_add_overflow(low, load_limb(dst + i), &low);
    carry = high + __builtin_add_overflow(low, carry, &low);
    store_limb(dst + i, low);
  }
  return carry;
}

}  // namespace vandrelith
