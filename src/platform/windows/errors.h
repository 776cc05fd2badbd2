// How the Windows calls report their failures to last_error(): they set the thread's last error
// themselves, so only the failures that Windows counts as successes need recording.

#pragma once

#include <windows.h>

#include "platform/system.h"

namespace vandrelith::platform {

inline bool fail(ErrorCode code) {
  SetLastError(code);
  return false;
}

inline HANDLE handle_of(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace vandrelith::platform
