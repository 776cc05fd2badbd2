// The warnings and the checked join behind fork_join.

#include "runtime/fork_join.h"

#include "platform/system.h"
#include "runtime/console.h"
#include "runtime/fatal.h"

namespace vandrelith {
namespace {

void require(bool success, const char* failure) {
  if (!success) fatal_stop(failure, int(platform::last_error()));
}

}  // namespace

void raise_priority() {
  if (!platform::raise_thread_priority()) print("Warning: Unable to set thread priority.\n");
}

platform::Thread* start_thread(u32 (*routine)(void*), void* argument) {
  platform::Thread* const thread = platform::thread_start(routine, argument);
  if (!thread) print("Warning: Unable to create thread.\n");
  return thread;
}

void join_thread(platform::Thread* thread) {
  require(platform::thread_wait(thread), "Thread Error: Wait for thread has failed.\n\n");
  u32 code = 0;
  require(platform::thread_exit_code(thread, &code),
          "Thread Error: Unable to get return value.\n\n");
  if (code != 0) {
    fatal_stop(
        "Thread Error: Thread ended with a non-zero return value: " + std::to_string(int(code)),
        int(code));
  }
  require(platform::thread_close(thread), "Thread Error: Unable to close a thread handle.\n\n");
}

}  // namespace vandrelith
