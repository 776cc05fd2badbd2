// The count of products that failed their check. It is all that threads ever write in common.

#pragma once

#include <atomic>

#include "platform/types.h"

namespace vandrelith {

// Since the program started. At ecc_disabled the first failure is fatal instead.
extern std::atomic<i64> ecc_error_count;
inline constexpr i64 ecc_disabled = -1;

void count_ecc_error();

}  // namespace vandrelith
