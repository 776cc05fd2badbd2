// The process on Windows: each failure's GetLastError code is kept per thread at once, before a
// later call can change it, and the end stops every thread where it stands.

#include "platform/system.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/windows/errors.h"

namespace vandrelith::platform {
namespace {

thread_local u32 latest_error;

}  // namespace

bool fail_with_last_error() {
  latest_error = GetLastError();
  return false;
}

bool fail(ErrorCode code) {
  latest_error = code;
  return false;
}

u32 last_error() { return latest_error; }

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
