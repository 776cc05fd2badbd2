// The bytes that the two stages of the decimal conversion need for a number of w words, the radix
// table included. A computation needs the larger of the two RAM figures in Ram Only mode, and the
// larger of the two disk figures when swapping.

#pragma once

#include "platform/types.h"

namespace vandrelith {

u64 radix_normalize_disk_bytes(u64 w);
u64 radix_normalize_ram_bytes(u64 w, u32 levels);
u64 radix_convert_disk_bytes(u64 w);
u64 radix_convert_ram_bytes(u64 w, u32 levels);

}  // namespace vandrelith
