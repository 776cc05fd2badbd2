// The lent threads that fork_join lends: the halves really run at once, on threads kept from
// earlier splits, and a lent thread keeps neither a raised priority nor an x87 precision from its
// last half.

#include "runtime/fork_join.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

#include "platform/processor.h"
#include "support/harness.h"

namespace vandrelith {
namespace {

int priority_of_this_thread() {
#ifdef _WIN32
  return GetThreadPriority(GetCurrentThread());
#else
  return -getpriority(PRIO_PROCESS, gettid());
#endif
}

// Leaves count at its target, and fails rather than hangs if the others never come.
void meet(std::atomic<int>* count, int target) {
  ++*count;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (*count < target) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the halves did not run at the same time";
      return;
    }
    std::this_thread::yield();
  }
}

// How many halves of meet_in_leaves the calling thread has run: a thread's own count starts at 0.
thread_local int halves_run = 0;

// Splits `depth` times; each of the 2^depth leaves waits for all of the others. Gives the fewest
// halves that any thread of a lower half had run before, counting this one.
int meet_in_leaves(u32 depth, std::atomic<int>* count, int target) {
  if (depth == 0) {
    meet(count, target);
    return std::numeric_limits<int>::max();
  }
  int lower = 0, upper = 0;
  fork_join([&] { lower = std::min(++halves_run, meet_in_leaves(depth - 1, count, target)); },
            [&] { upper = meet_in_leaves(depth - 1, count, target); });
  return std::min(lower, upper);
}

TEST(ForkJoinThreads, HalvesThatWaitForEachOtherFinishOnThreadsLentAgain) {
  // Eight leaves that all wait for each other need seven lent threads and this thread at once. From
  // the second round on, every lent thread has run a half before.
  for (int round = 1; round <= 10; ++round) {
    std::atomic<int> count{0};
    const int fewest = meet_in_leaves(3, &count, 8);
    ASSERT_EQ(count, 8);
    EXPECT_GE(fewest, round);
  }
  EXPECT_EQ(halves_run, 0);
}

TEST(ForkJoinThreads, ALentThreadKeepsNoRaisedPriorityNorPrecision) {
  const int normal = priority_of_this_thread();
  const u16 control = platform::x87_control_word();
  std::thread::id raised_on, next_on;
  int raised = 0, next = 0;
  u16 next_control = 0;
  fork_join<Priority::above_normal>(
      [&] {
        raised_on = std::this_thread::get_id();
        raised = priority_of_this_thread();
        platform::set_x87_control_word(control ^ 0x0300);
      },
      [] {});
  fork_join(
      [&] {
        next_on = std::this_thread::get_id();
        next = priority_of_this_thread();
        next_control = platform::x87_control_word();
      },
      [] {});
  ASSERT_EQ(next_on, raised_on) << "the second half was not given the same lent thread";
  EXPECT_EQ(next, normal);
  EXPECT_EQ(next_control, control);
  if (raised == normal) GTEST_SKIP() << "this user may not raise a thread's priority";
  EXPECT_GT(raised, normal);
}

}  // namespace
}  // namespace vandrelith
