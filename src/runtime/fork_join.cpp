// The lent threads behind fork_join: threads that, once started, wait for the next half instead of
// ending, on a stack of idle lent threads that every splitting thread pops and pushes.
//
// A lent thread goes idle -> posted -> finished -> idle. The thread that posts a routine is the one
// that joins it, and only after the join does the lent thread go back on the stack, so each lent
// thread has one poster and one joiner at a time, and each of its two events one waiter and one
// signaller. The phase word carries the handover: the routine and its argument are written before
// the release of `posted`, its result before the release of `finished`. An event only says that the
// phase may have moved, so a signal left over from a wait that a spin made unnecessary costs one
// more look.
//
// The stack links lent threads by their index in a table, with a tag that changes at every push and
// pop, so that a pop that read an old link fails instead of putting a busy lent thread back on top.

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

enum LentPhase : u32 { phase_idle, phase_posted, phase_finished };

struct LentThread {
  std::atomic<u32> phase;
  std::atomic<u32> below;  // the next idle lent thread: its index + 1, or 0
  u32 index;
  u32 (*routine)(void*);
  void* argument;
  u32 result;
  platform::Event* wake;  // the lent thread waits here for a routine
  platform::Event* done;  // its joiner waits here for the result
};

namespace {

void require(bool success, const char* failure) {
  if (!success) fatal_stop(failure, int(platform::last_error()));
}

constexpr const char* wait_failed = "Thread Error: Wait for thread has failed.\n\n";

// More lent threads than the threads that fit in a 32-bit process, and than the most that the
// deepest splits keep busy at once: 2^(8 + 2) leaves and their waiting parents.
constexpr u32 max_lent_threads = 1 << 14;

std::atomic<LentThread*> lent_threads[max_lent_threads];
std::atomic<u32> lent_thread_count{0};

// The top of the idle stack: its index + 1 (0 when empty) in the low half, the tag in the high.
std::atomic<u64> idle_top{0};

u64 stack_word(u64 old_top, u32 first) { return ((old_top >> 32) + 1) << 32 | first; }

LentThread* pop_idle() {
  u64 top = idle_top.load(std::memory_order_acquire);
  for (;;) {
    const u32 first = u32(top);
    if (first == 0) return nullptr;
    LentThread* const lent = lent_threads[first - 1].load(std::memory_order_acquire);
    const u64 next = stack_word(top, lent->below.load(std::memory_order_relaxed));
    if (idle_top.compare_exchange_weak(top, next, std::memory_order_acquire)) return lent;
  }
}

void push_idle(LentThread* lent) {
  u64 top = idle_top.load(std::memory_order_relaxed);
  do {
    lent->below.store(u32(top), std::memory_order_relaxed);
  } while (!idle_top.compare_exchange_weak(top, stack_word(top, lent->index + 1),
                                           std::memory_order_release, std::memory_order_relaxed));
}

// How long a thread spins on a phase before it sleeps, in time-stamp ticks: some tens of
// microseconds, so that an idle lent thread costs nothing between computations. Pi to 10^7 digits
// on 8 threads was slower with 2^14 ticks, which wakes sleepers more often, and with 2^20, whose
// spinners take processors from the halves that still work.
constexpr u64 spin_ticks = u64{1} << 17;

void await_phase(const LentThread* lent, LentPhase phase, platform::Event* event) {
  const u64 start = platform::time_stamp_counter();
  while (lent->phase.load(std::memory_order_acquire) != phase) {
    if (platform::time_stamp_counter() - start < spin_ticks) {
      platform::spin_pause();
    } else {
      require(platform::event_wait(event), wait_failed);
    }
  }
}

// A lent thread keeps nothing of one routine for the next: the x87 unit goes back to what it had at
// its start, as a new thread's would, and a routine that raises its priority puts it back itself.
u32 lent_thread_main(void* argument) {
  LentThread* const lent = static_cast<LentThread*>(argument);
  const u16 x87_control = platform::x87_control_word();
  for (;;) {
    lent->result = lent->routine(lent->argument);
    platform::set_x87_control_word(x87_control);
    lent->phase.store(phase_finished, std::memory_order_release);
    require(platform::event_signal(lent->done), wait_failed);
    await_phase(lent, phase_posted, lent->wake);
  }
}

void release_events(const LentThread* lent) {
  if (lent->wake) platform::event_close(lent->wake);
  if (lent->done) platform::event_close(lent->done);
}

// A forked child has none of its parent's lent threads, though it has their records.
void forget_lent_threads() {
  idle_top.store(0, std::memory_order_relaxed);
  lent_thread_count.store(0, std::memory_order_relaxed);
}

// Starts a lent thread on routine(argument); null if the system gives no thread. A lent
// thread beyond the table is lent only this once.
LentThread* new_lent_thread(u32 (*routine)(void*), void* argument) {
  static const bool forgets_on_fork = platform::call_in_fork_child(forget_lent_threads);
  if (!forgets_on_fork) return nullptr;
  auto* const lent = new (std::nothrow)
      LentThread{{phase_posted}, {0}, max_lent_threads,         routine,
                 argument,       0,   platform::event_create(), platform::event_create()};
  if (!lent) return nullptr;
  if (lent->wake && lent->done && platform::thread_start(lent_thread_main, lent)) {
    const u32 index = lent_thread_count.fetch_add(1, std::memory_order_relaxed);
    if (index < max_lent_threads) {
      lent->index = index;
      lent_threads[index].store(lent, std::memory_order_release);
    }
    return lent;
  }
  release_events(lent);
  delete lent;
  return nullptr;
}

}  // namespace

void raise_priority() {
  if (!platform::raise_thread_priority()) print("Warning: Unable to set thread priority.\n");
}

void restore_priority() {
  if (!platform::restore_thread_priority()) print("Warning: Unable to set thread priority.\n");
}

LentThread* start_thread(u32 (*routine)(void*), void* argument) {
  if (LentThread* const lent = pop_idle()) {
    lent->routine = routine;
    lent->argument = argument;
    lent->phase.store(phase_posted, std::memory_order_release);
    require(platform::event_signal(lent->wake), wait_failed);
    return lent;
  }
  LentThread* const lent = new_lent_thread(routine, argument);
  if (!lent) print("Warning: Unable to create thread.\n");
  return lent;
}

void join_thread(LentThread* lent) {
  await_phase(lent, phase_finished, lent->done);
  const u32 code = lent->result;
  if (code != 0) {
    fatal_stop(
        "Thread Error: Thread ended with a non-zero return value: " + std::to_string(int(code)),
        int(code));
  }
  lent->phase.store(phase_idle, std::memory_order_relaxed);
  if (lent->index < max_lent_threads) push_idle(lent);
}

}  // namespace vandrelith
