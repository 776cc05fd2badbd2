#include "platform/system.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace vandrelith::platform {

u32 last_error() { return GetLastError(); }

// Large pages need a privilege that ordinary users lack, and must be asked for when the block is
// allocated; the hint has nothing to act on.
void prefer_large_pages(void*, usize) {}

// TerminateProcess stops the other threads where they stand, before any library's clean-up runs. It
// may return before the end has come.
void exit_process(int status) {
  std::fflush(stdout);
  TerminateProcess(GetCurrentProcess(), UINT(status));
  std::_Exit(status);
}

}  // namespace vandrelith::platform
