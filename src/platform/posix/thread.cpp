// Threads on pthreads, whose start routine's result is kept as the exit code, and the affinities
// of Linux, which belong to threads alone.

#include "platform/thread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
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

// The nice value belongs to the thread on Linux.
bool raise_thread_priority() {
  constexpr int step = 5;
  const int nice = getpriority(PRIO_PROCESS, gettid());
  if (setpriority(PRIO_PROCESS, gettid(), nice - step) == 0) return true;
  return errno == EACCES || errno == EPERM || fail_with_errno(errno);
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
