// How the POSIX calls report their failures to last_error().

#pragma once

#include "platform/system.h"

namespace vandrelith::platform {

// Both record the error and give false. An errno that has no counterpart becomes `otherwise`.
bool fail(ErrorCode code);
bool fail_with_errno(int number, ErrorCode otherwise = error_general_failure);

}  // namespace vandrelith::platform
