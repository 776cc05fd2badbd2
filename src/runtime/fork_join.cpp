// The helpers behind fork_join: threads that, once started, wait for the next half instead of
// ending, on a stack of idle helpers that every splitting thread pops and pushes.
//
// A helper goes idle -> posted -> finished -> idle. The thread that posts a routine is the one that
// joins it, and only after the join does the helper go back on the stack, so each helper has one
// poster and one joiner at a time, and each of its two events one waiter and one signaller. The
// phase word carries the handover: the routine and its argument are written before the release of
// `posted`, its result before the release of `finished`. An event only says that the phase may have
// moved, so a signal left over from a wait that a spin made unnecessary costs one more look.
//
// The stack links helpers by their index in a table, with a tag that changes at every push and pop,
// so that a pop that read an old link fails instead of putting a busy helper back on top.

#include "runtime/fork_join.h"

#include <atomic>
#include <new>
#include <string>

#include "platform/processor.h"
#include "platform/system.h"
#include "platform/thread.h"
#include "runtime/console.h"
#include "runtime/fatal.h"

namespace vandrelith {

enum HelperPhase : u32 { helper_idle, helper_posted, helper_finished };

struct Helper {
  std::atomic<u32> phase;
  std::atomic<u32> below;  // the next idle helper: its index + 1, or 0
  u32 index;
  u32 (*routine)(void*);
  void* argument;
  u32 result;
  platform::Event* wake;  // the helper waits here for a routine
  platform::Event* done;  // its joiner waits here for the result
};

namespace {

void require(bool success, const char* failure) {
  if (!success) fatal_stop(failure, int(platform::last_error()));
}

constexpr const char* wait_failed = "Thread Error: Wait for thread has failed.\n\n";

// More helpers than the threads that fit in a 32-bit process, and than the most that the deepest
// splits keep busy at once: 2^(8 + 2) leaves and their waiting parents.
constexpr u32 max_helpers = 1 << 14;

std::atomic<Helper*> helpers[max_helpers];
std::atomic<u32> helper_count{0};

// The top of the idle stack: its index + 1 (0 when empty) in the low half, the tag in the high.
std::atomic<u64> idle_top{0};

u64 stack_word(u64 old_top, u32 first) { return ((old_top >> 32) + 1) << 32 | first; }

Helper* pop_idle() {
  u64 top = idle_top.load(std::memory_order_acquire);
  for (;;) {
    const u32 first = u32(top);
    if (first == 0) return nullptr;
    Helper* const helper = helpers[first - 1].load(std::memory_order_acquire);
    const u64 next = stack_word(top, helper->below.load(std::memory_order_relaxed));
    if (idle_top.compare_exchange_weak(top, next, std::memory_order_acquire)) return helper;
  }
}

void push_idle(Helper* helper) {
  u64 top = idle_top.load(std::memory_order_relaxed);
  do {
    helper->below.store(u32(top), std::memory_order_relaxed);
  } while (!idle_top.compare_exchange_weak(top, stack_word(top, helper->index + 1),
                                           std::memory_order_release, std::memory_order_relaxed));
}

// How long a thread spins on a phase before it sleeps, in time-stamp ticks: some tens of
// microseconds, about what a sleep and a wake cost together, and so short that an idle helper costs
// nothing between computations.
constexpr u64 spin_ticks = u64{1} << 17;

void await_phase(const Helper* helper, HelperPhase phase, platform::Event* event) {
  const u64 start = platform::time_stamp_counter();
  while (helper->phase.load(std::memory_order_acquire) != phase) {
    if (platform::time_stamp_counter() - start < spin_ticks) {
      platform::spin_pause();
    } else {
      require(platform::event_wait(event), wait_failed);
    }
  }
}

// A helper keeps nothing of one routine for the next: the x87 unit goes back to what it had at its
// start, as a new thread's would, and a routine that raises its priority puts it back itself.
u32 helper_main(void* argument) {
  Helper* const helper = static_cast<Helper*>(argument);
  const u16 x87_control = platform::x87_control_word();
  for (;;) {
    helper->result = helper->routine(helper->argument);
    platform::set_x87_control_word(x87_control);
    helper->phase.store(helper_finished, std::memory_order_release);
    require(platform::event_signal(helper->done), wait_failed);
    await_phase(helper, helper_posted, helper->wake);
  }
}

void release_events(const Helper* helper) {
  if (helper->wake) platform::event_close(helper->wake);
  if (helper->done) platform::event_close(helper->done);
}

// A forked child has none of its parent's helpers, though it has their records.
void forget_helpers() {
  idle_top.store(0, std::memory_order_relaxed);
  helper_count.store(0, std::memory_order_relaxed);
}

// Starts a helper thread on routine(argument); null if the system gives no thread. A helper beyond
// the table is lent only this once.
Helper* new_helper(u32 (*routine)(void*), void* argument) {
  static const bool forgets_on_fork = platform::call_in_fork_child(forget_helpers);
  if (!forgets_on_fork) return nullptr;
  auto* const helper = new (std::nothrow) Helper{
      {helper_posted},         {0}, max_helpers, routine, argument, 0, platform::event_create(),
      platform::event_create()};
  if (!helper) return nullptr;
  if (helper->wake && helper->done && platform::thread_start(helper_main, helper)) {
    const u32 index = helper_count.fetch_add(1, std::memory_order_relaxed);
    if (index < max_helpers) {
      helper->index = index;
      helpers[index].store(helper, std::memory_order_release);
    }
    return helper;
  }
  release_events(helper);
  delete helper;
  return nullptr;
}

}  // namespace

void raise_priority() {
  if (!platform::raise_thread_priority()) print("Warning: Unable to set thread priority.\n");
}

void restore_priority() {
  if (!platform::restore_thread_priority()) print("Warning: Unable to set thread priority.\n");
}

Helper* start_thread(u32 (*routine)(void*), void* argument) {
  if (Helper* const helper = pop_idle()) {
    helper->routine = routine;
    helper->argument = argument;
    helper->phase.store(helper_posted, std::memory_order_release);
    require(platform::event_signal(helper->wake), wait_failed);
    return helper;
  }
  Helper* const helper = new_helper(routine, argument);
  if (!helper) print("Warning: Unable to create thread.\n");
  return helper;
}

void join_thread(Helper* helper) {
  await_phase(helper, helper_finished, helper->done);
  const u32 code = helper->result;
  if (code != 0) {
    fatal_stop(
        "Thread Error: Thread ended with a non-zero return value: " + std::to_string(int(code)),
        int(code));
  }
  helper->phase.store(helper_idle, std::memory_order_relaxed);
  if (helper->index < max_helpers) push_idle(helper);
}

}  // namespace vandrelith
