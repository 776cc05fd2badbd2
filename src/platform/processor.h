// What the processor says about itself.

#pragma once

#include <string>

#include "platform/types.h"

namespace vandrelith::platform {

// The time-stamp counter of whichever processor runs the calling thread.
u64 time_stamp_counter();

// The brand string as the processor gives it, up to 48 characters; empty if it has none.
std::string processor_brand();

// The nominal clock according to the operating system; 0 if it does not say.
u32 nominal_mhz();

}  // namespace vandrelith::platform
