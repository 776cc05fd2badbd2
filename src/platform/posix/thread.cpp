// Threads on pthreads, whose start routine's result is kept as the exit code; events on a futex;
// and the priorities and affinities of Linux, which belong to threads alone.

#include "platform/thread.h"

#include <linux/futex.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <new>

#include "platform/posix/errors.h"

namespace vandrelith::platform {

struct Thread {
  u32 (*routine)(void*);
  void* argument;
  pthread_t id;
  u32 exit_code;
};

namespace {

bool succeeded(int error) { return error == 0 || fail_with_errno(error); }

// A new thread inherits the x87 precision, which start-up has set to 53 bits.
void* run_thread(void* argument) {
  auto* const thread = static_cast<Thread*>(argument);
  thread->exit_code = thread->routine(thread->argument);
  return nullptr;
}

// Linux has affinities for threads only. The process's is the one its main thread has when no pin
// is in force; it is read afresh each time, because the user may change it from outside.
thread_local cpu_set_t processors_before_pin;

// The nice value of the calling thread before it was raised.
thread_local int nice_before_raise;

bool process_affinity(cpu_set_t* set) {
  return sched_getaffinity(getpid(), sizeof *set, set) == 0 || fail_with_errno(errno);
}

bool set_thread_affinity(const cpu_set_t& set) {
  return sched_setaffinity(0, sizeof set, &set) == 0 || fail_with_errno(errno);
}

}  // namespace

Thread* thread_start(u32 (*routine)(void*), void* argument) {
  auto* const thread = new (std::nothrow) Thread{routine, argument, {}, 0};
  if (!thread) {
    fail(error_not_enough_memory);
    return nullptr;
  }
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, thread_stack_bytes);
  const bool started = succeeded(pthread_create(&thread->id, &attributes, run_thread, thread));
  pthread_attr_destroy(&attributes);
  if (started) return thread;
  delete thread;
  return nullptr;
}

bool thread_wait(Thread* thread) { return succeeded(pthread_join(thread->id, nullptr)); }

bool thread_exit_code(Thread* thread, u32* code) {
  *code = thread->exit_code;
  return true;
}

bool thread_close(Thread* thread) {
  delete thread;
  return true;
}

bool call_in_fork_child(void (*forget)()) {
  return succeeded(pthread_atfork(nullptr, nullptr, forget));
}

// The nice value belongs to the thread on Linux.
bool raise_thread_priority() {
  constexpr int step = 5;
  nice_before_raise = getpriority(PRIO_PROCESS, gettid());
  if (setpriority(PRIO_PROCESS, gettid(), nice_before_raise - step) == 0) return true;
  return errno == EACCES || errno == EPERM || fail_with_errno(errno);
}

// Lowering a priority needs no right, and a raise that was refused left nothing to undo.
bool restore_thread_priority() {
  if (getpriority(PRIO_PROCESS, gettid()) == nice_before_raise) return true;
  return setpriority(PRIO_PROCESS, gettid(), nice_before_raise) == 0 || fail_with_errno(errno);
}

// The futex word: set, clear, or clear with the waiter asleep on it, which the signaller must wake.
struct Event {
  std::atomic<u32> state;
};

namespace {

enum : u32 { event_clear, event_set, event_sleeping };

long futex(std::atomic<u32>* word, int operation, u32 value) {
  static_assert(sizeof *word == sizeof(u32) && std::atomic<u32>::is_always_lock_free);
  return syscall(SYS_futex, reinterpret_cast<u32*>(word), operation, value, nullptr, nullptr, 0);
}

}  // namespace

Event* event_create() {
  auto* const event = new (std::nothrow) Event{{event_clear}};
  if (!event) fail(error_not_enough_memory);
  return event;
}

bool event_signal(Event* event) {
  if (event->state.exchange(event_set, std::memory_order_release) != event_sleeping) return true;
  return futex(&event->state, FUTEX_WAKE_PRIVATE, 1) >= 0 || fail_with_errno(errno);
}

bool event_close(Event* event) {
  delete event;
  return true;
}

// Taking the signal leaves the word marked as sleeping when it was found there; putting it back to
// clear fails harmlessly if a new signal has come in the meantime.
bool event_wait(Event* event) {
  for (;;) {
    if (event->state.exchange(event_sleeping, std::memory_order_acquire) == event_set) {
      u32 sleeping = event_sleeping;
      event->state.compare_exchange_strong(sleeping, event_clear, std::memory_order_relaxed);
      return true;
    }
    if (futex(&event->state, FUTEX_WAIT_PRIVATE, event_sleeping) < 0 && errno != EAGAIN &&
        errno != EINTR) {
      return fail_with_errno(errno);
    }
  }
}

u32 processor_count() {
  cpu_set_t set;
  const long count = process_affinity(&set) ? CPU_COUNT(&set) : sysconf(_SC_NPROCESSORS_ONLN);
  return u32(std::max(count, 1L));
}

bool pin_to_first_processor() {
  if (!process_affinity(&processors_before_pin)) return false;
  for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
    if (!CPU_ISSET(processor, &processors_before_pin)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    return set_thread_affinity(one);
  }
  return fail(error_invalid_parameter);
}

bool unpin_from_processor() { return set_thread_affinity(processors_before_pin); }

}  // namespace vandrelith::platform
