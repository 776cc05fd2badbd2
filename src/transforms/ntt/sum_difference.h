// The inner loop of the transform: the sum and the difference of two word arrays in one pass.

#pragma once

#include <cassert>

#include "words/words.h"

namespace vandrelith {

struct Carries {
  u32 carry;   // out of the sum
  u32 borrow;  // out of the difference
};

// sum = a + b and difference = a - b over n words. Each output is one of the inputs or overlaps
// nothing.
inline Carries words_sum_difference(const u32* a, const u32* b, usize n, u32* sum,
                                    u32* difference) {
  assert(disjoint_or_same(sum, n, a, n) && disjoint_or_same(sum, n, b, n) &&
         disjoint_or_same(difference, n, a, n) && disjoint_or_same(difference, n, b, n) &&
         disjoint(sum, n, difference, n));
  Limb carry = 0;  // 0 or all ones
  Limb borrow = 0;
  usize done = 0;
#ifdef __x86_64__
  // There is one carry flag for two chains, so they take turns of four limbs and rest in a register
  // in between; the processor renames the flag, and overlaps the turns. Each limb of a is loaded
  // once and copied for the difference, and each turn stores only after all of its loads, so that
  // an output may be either input. With the pointers moving instead of an index, the loop needs 14
  // registers, which leaves a frame pointer room.
  done = n - n % (4 * limb_words);
  if (done != 0) {
    const u32* const a_end = a + done;
    const u32 *a_at = a, *b_at = b;
    u32 *sum_at = sum, *difference_at = difference;
    Limb s0, s1, s2, s3, d0, d1, d2, d3;
    asm volatile(
        R"(
        .p2align 4
        1:
          mov (%[a]), %[s0]
          mov 8(%[a]), %[s1]
          mov 16(%[a]), %[s2]
          mov 24(%[a]), %[s3]
          mov %[s0], %[d0]
          mov %[s1], %[d1]
          mov %[s2], %[d2]
          mov %[s3], %[d3]
          add %[borrow], %[borrow]
          sbb (%[b]), %[d0]
          sbb 8(%[b]), %[d1]
          sbb 16(%[b]), %[d2]
          sbb 24(%[b]), %[d3]
          sbb %[borrow], %[borrow]
          add %[carry], %[carry]
          adc (%[b]), %[s0]
          adc 8(%[b]), %[s1]
          adc 16(%[b]), %[s2]
          adc 24(%[b]), %[s3]
          sbb %[carry], %[carry]
          mov %[s0], (%[sum])
          mov %[s1], 8(%[sum])
          mov %[s2], 16(%[sum])
          mov %[s3], 24(%[sum])
          mov %[d0], (%[difference])
          mov %[d1], 8(%[difference])
          mov %[d2], 16(%[difference])
          mov %[d3], 24(%[difference])
          add $32, %[a]
          add $32, %[b]
          add $32, %[sum]
          add $32, %[difference]
          cmp %[end], %[a]
          jne 1b
        )"
        : [a] "+&r"(a_at), [b] "+&r"(b_at), [sum] "+&r"(sum_at), [difference] "+&r"(difference_at),
          [carry] "+&r"(carry), [borrow] "+&r"(borrow), [s0] "=&r"(s0), [s1] "=&r"(s1),
          [s2] "=&r"(s2), [s3] "=&r"(s3), [d0] "=&r"(d0), [d1] "=&r"(d1), [d2] "=&r"(d2),
          [d3] "=&r"(d3)
        : [end] "m"(a_end)
        : "cc", "memory");
  }
#elif defined(__i386__)
  // Registers hold no two chains of operands, so the chains take turns of eight words, each reading
  // its operands from memory and saving its flag there in between; five registers are all that a
  // function with a frame pointer leaves. A chain's result that would overwrite an operand of the
  // other chain before that one has read it goes to a buffer first; that happens only where both
  // results replace operands.
  done = n - n % 8;
  if (done != 0) {
    const bool sum_apart = disjoint(sum, n, a, n) && disjoint(sum, n, b, n);
    const bool difference_apart = disjoint(difference, n, a, n) && disjoint(difference, n, b, n);
    usize turns = done / 8;
    u32 t;
    u32 buffer[8];
    const u32 *a_at = a, *b_at = b;
    u32 *sum_at = sum, *difference_at = difference;
// clang-format off
#define VANDRELITH_CHAIN(op, flag, out)                 \
  "mov " flag ", %[t]\n add %[t], %[t]\n"               \
  ".irp offset, 0, 4, 8, 12, 16, 20, 24, 28\n"          \
  "  mov \\offset(%[a]), %[t]\n"                        \
  "  " op " \\offset(%[b]), %[t]\n"                     \
  "  mov %[t], \\offset" out "\n"                       \
  ".endr\n"                                             \
  "sbb %[t], %[t]\n mov %[t], " flag "\n"
// clang-format on
#define VANDRELITH_SUMS(out) VANDRELITH_CHAIN("adc", "%[carry]", out)
#define VANDRELITH_DIFFERENCES(out) VANDRELITH_CHAIN("sbb", "%[borrow]", out)
#define VANDRELITH_TURNS(first, second, copy)                                          \
  asm volatile(".p2align 4\n 1:\n" first second copy                                   \
               "lea 32(%[a]), %[a]\n lea 32(%[b]), %[b]\n"                             \
               "lea 32(%[sum]), %[sum]\n lea 32(%[difference]), %[difference]\n"       \
               "subl $1, %[turns]\n jnz 1b\n"                                          \
               : [a] "+&r"(a_at), [b] "+&r"(b_at), [sum] "+&r"(sum_at),                \
                 [difference] "+&r"(difference_at), [t] "=&r"(t), [turns] "+m"(turns), \
                 [carry] "+m"(carry), [borrow] "+m"(borrow), [buffer] "=m"(buffer)     \
               :                                                                       \
               : "cc", "memory")
    if (sum_apart) {
      VANDRELITH_TURNS(VANDRELITH_SUMS("(%[sum])"), VANDRELITH_DIFFERENCES("(%[difference])"), "");
    } else if (difference_apart) {
      VANDRELITH_TURNS(VANDRELITH_DIFFERENCES("(%[difference])"), VANDRELITH_SUMS("(%[sum])"), "");
    } else {
      VANDRELITH_TURNS(VANDRELITH_DIFFERENCES("+%[buffer]"), VANDRELITH_SUMS("(%[sum])"),
                       ".irp offset, 0, 4, 8, 12, 16, 20, 24, 28\n"
                       "  mov \\offset+%[buffer], %[t]\n"
                       "  mov %[t], \\offset(%[difference])\n"
                       ".endr\n");
    }
#undef VANDRELITH_TURNS
#undef VANDRELITH_DIFFERENCES
#undef VANDRELITH_SUMS
#undef VANDRELITH_CHAIN
  }
#endif
  Carries out{u32(carry & 1), u32(borrow & 1)};
  for (usize i = done; i < n; ++i) {
    const u64 s = u64{a[i]} + b[i] + out.carry;
    const u64 d = u64{a[i]} - b[i] - out.borrow;
    sum[i] = u32(s);
    difference[i] = u32(d);
    out = {u32(s >> word_bits), u32(d >> word_bits) & 1};
  }
  return out;
}

}  // namespace vandrelith
