// The part of processor.h that asks the processor itself, and so is the same on every system.

#include "platform/processor.h"

#include <cpuid.h>

#include <cstring>

namespace vandrelith::platform {

u64 time_stamp_counter() { return __builtin_ia32_rdtsc(); }

u16 x87_control_word() {
  u16 word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void set_x87_control_word(u16 word) { asm volatile("fldcw %0" : : "m"(word)); }

std::string processor_brand() {
  constexpr unsigned first_leaf = 0x80000002;
  char brand[3 * 16 + 1] = {};
  for (unsigned i = 0; i < 3; ++i) {
    unsigned r[4];
    if (!__get_cpuid(first_leaf + i, &r[0], &r[1], &r[2], &r[3])) return {};
    std::memcpy(brand + sizeof r * i, r, sizeof r);
  }
  return brand;
}

}  // namespace vandrelith::platform
