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
  // in between. The processor renames the flag, and overlaps the turns.
  done = n - n % (4 * limb_words);
  if (done != 0) {
    i64 i = -i64(done);
    Limb d0, d1, d2, d3, s;
    asm volatile(
        R"(
        .macro difference_step offset, d
          mov \offset(%[a], %[i], 4), \d
          sbb \offset(%[b], %[i], 4), \d
        .endm
        .macro sum_step offset, d
          mov \offset(%[a], %[i], 4), %[s]
          adc \offset(%[b], %[i], 4), %[s]
          mov %[s], \offset(%[sum], %[i], 4)
          mov \d, \offset(%[difference], %[i], 4)
        .endm
        .p2align 4
        1:
          add %[borrow], %[borrow]
          difference_step 0, %[d0]
          difference_step 8, %[d1]
          difference_step 16, %[d2]
          difference_step 24, %[d3]
          sbb %[borrow], %[borrow]
          add %[carry], %[carry]
          sum_step 0, %[d0]
          sum_step 8, %[d1]
          sum_step 16, %[d2]
          sum_step 24, %[d3]
          sbb %[carry], %[carry]
          add $8, %[i]
          jnz 1b
        .purgem difference_step
        .purgem sum_step
        )"
        : [i] "+&r"(i), [carry] "+&r"(carry), [borrow] "+&r"(borrow), [d0] "=&r"(d0),
          [d1] "=&r"(d1), [d2] "=&r"(d2), [d3] "=&r"(d3), [s] "=&r"(s)
        : [a] "r"(a + done), [b] "r"(b + done), [sum] "r"(sum + done),
          [difference] "r"(difference + done)
        : "cc", "memory");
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
