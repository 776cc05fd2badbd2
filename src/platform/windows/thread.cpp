// Threads on Windows: CreateThread with a reserved stack, joined through their handles; each new
// thread is given the main thread's x87 precision, which Windows does not pass on. Events are
// auto-reset events, which keep a signal until one wait takes it.

#include "platform/thread.h"

#include <windows.h>

#include <bit>
#include <new>

#include "platform/build.h"
#include "platform/processor.h"
#include "platform/windows/errors.h"

namespace vandrelith::platform {

struct Thread {
  u32 (*routine)(void*);
  void* argument;
  HANDLE handle;
};

namespace {

// The x87 unit as the C runtime's start-up leaves it on the main thread: all exceptions masked,
// rounding to nearest, and 64 bits of precision in vandrelith64 (its long doubles are the twiddle
// roots) but 53 in vandrelith32.
constexpr u16 x87_control = by_build<u16>(0x037F, 0x027F);

// A new thread's x87 unit is set up by the system, at 53 bits in either program, not copied from
// its creator, so it is set here before any arithmetic.
DWORD WINAPI run_thread(void* argument) {
  set_x87_control_word(x87_control);
  const auto* const thread = static_cast<const Thread*>(argument);
  return thread->routine(thread->argument);
}

// The affinity of the process when the calling thread was pinned.
thread_local DWORD_PTR processors_before_pin;

}  // namespace

Thread* thread_start(u32 (*routine)(void*), void* argument) {
  auto* const thread = new (std::nothrow) Thread{routine, argument, nullptr};
  if (!thread) {
    fail(error_not_enough_memory);
    return nullptr;
  }
  thread->handle = CreateThread(nullptr, thread_stack_bytes, run_thread, thread,
                                STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread->handle) return thread;
  fail_with_last_error();
  delete thread;
  return nullptr;
}

bool thread_wait(Thread* thread) {
  return WaitForSingleObject(thread->handle, INFINITE) == WAIT_OBJECT_0 || fail_with_last_error();
}

bool thread_exit_code(Thread* thread, u32* code) {
  DWORD exit_code;
  if (!succeeded(GetExitCodeThread(thread->handle, &exit_code))) return false;
  *code = exit_code;
  return true;
}

bool thread_close(Thread* thread) {
  const bool closed = succeeded(CloseHandle(thread->handle));
  delete thread;
  return closed;
}

bool call_in_fork_child(void (*)()) { return true; }

bool raise_thread_priority() {
  return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL) ||
         GetLastError() == ERROR_ACCESS_DENIED || fail_with_last_error();
}

bool restore_thread_priority() {
  return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL) || fail_with_last_error();
}

struct Event {
  HANDLE handle;
};

Event* event_create() {
  const HANDLE handle = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!handle) {
    fail_with_last_error();
    return nullptr;
  }
  auto* const event = new (std::nothrow) Event{handle};
  if (event) return event;
  CloseHandle(handle);
  fail(error_not_enough_memory);
  return nullptr;
}

bool event_signal(Event* event) { return succeeded(SetEvent(event->handle)); }

bool event_wait(Event* event) {
  return WaitForSingleObject(event->handle, INFINITE) == WAIT_OBJECT_0 || fail_with_last_error();
}

bool event_close(Event* event) {
  const bool closed = succeeded(CloseHandle(event->handle));
  delete event;
  return closed;
}

u32 processor_count() {
  DWORD_PTR process, system;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    return u32(std::popcount(process));
  }
  SYSTEM_INFO information;
  GetSystemInfo(&information);
  return information.dwNumberOfProcessors > 0 ? u32(information.dwNumberOfProcessors) : 1;
}

bool pin_to_first_processor() {
  DWORD_PTR system;
  if (!succeeded(GetProcessAffinityMask(GetCurrentProcess(), &processors_before_pin, &system))) {
    return false;
  }
  if (processors_before_pin == 0) return fail(error_invalid_parameter);
  const DWORD_PTR first = processors_before_pin & -processors_before_pin;
  return SetThreadAffinityMask(GetCurrentThread(), first) != 0 || fail_with_last_error();
}

bool unpin_from_processor() {
  return SetThreadAffinityMask(GetCurrentThread(), processors_before_pin) != 0 ||
         fail_with_last_error();
}

}  // namespace vandrelith::platform
