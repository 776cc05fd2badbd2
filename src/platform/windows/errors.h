// How the Windows calls report their failures to last_error(). The code that GetLastError gives
// right after the failure is kept, because any later call, even one that succeeds, may change it.

#pragma once

#include <windows.h>

#include "platform/system.h"

namespace vandrelith::platform {

// Both record the error and give false: the calling thread's last Windows error, or `code` for a
// failure that Windows counts as a success.
bool fail_with_last_error();
bool fail(ErrorCode code);

inline bool succeeded(BOOL result) { return result || fail_with_last_error(); }

inline HANDLE handle_of(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace vandrelith::platform
