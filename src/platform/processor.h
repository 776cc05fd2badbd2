// What the processor says about itself.

#pragma once

#include <string>

#include "platform/types.h"

namespace vandrelith::platform {

// The time-stamp counter of whichever processor runs the calling thread.
u64 time_stamp_counter();

// Tells the processor that the calling thread is spinning on a value that another thread will set.
inline void spin_pause() { __builtin_ia32_pause(); }

// The brand string as the processor gives it, up to 48 characters; empty if it has none.
std::string processor_brand();

// The nominal clock according to the operating system; 0 if it does not say.
u32 nominal_mhz();

// The x87 unit's precision control. vandrelith32 runs with it at 53 bits, so that its doubles round
// as they would in SSE registers; a table of roots, computed once, is worth the full 64.
u16 x87_control_word();
void set_x87_control_word(u16 word);
inline constexpr u16 x87_precision_64_bits = 0x0300;

}  // namespace vandrelith::platform
