// The one way the program runs things in parallel: split the work in two, hand the lower half to
// another thread, do the upper half in place, join. Deeper parallelism is recursion. The threads
// that take the halves are kept once started and lent again to later splits, since starting a
// thread costs as much as a product of a few thousand words; no lock is held while halves run,
// because they share nothing that changes.

#pragma once

#include "runtime/heap.h"

namespace vandrelith {

enum class Priority { normal, above_normal };

// A thread of the program's own, lent to one routine at a time.
struct LentThread;

// Warns if the calling thread's priority cannot be raised, or be put back.
void raise_priority();
void restore_priority();

// Runs routine(argument) on an idle lent thread, or on a new one if none is idle; warns and gives
// null if there is none and no thread can be started.
LentThread* start_thread(u32 (*routine)(void*), void* argument);

// Waits until the lent thread's routine has returned, and makes it idle again. Any failure, or a
// result other than 0, stops the program.
void join_thread(LentThread* lent);

// Runs lower() on another thread and upper() on this one. Without a thread, both run here.
template <Priority priority = Priority::normal, class Lower, class Upper>
void fork_join(Lower lower, Upper upper) {
  const auto routine = [](void* half) -> u32 {
    if (priority == Priority::above_normal) raise_priority();
    (*static_cast<Lower*>(half))();
    if (priority == Priority::above_normal) restore_priority();
    return 0;
  };
  LentThread* const lent = start_thread(routine, &lower);
  if (!lent) lower();
  upper();
  if (lent) join_thread(lent);
}

// The same for halves that allocate: each is called with a sub-heap of half the free space, and may
// leave `keep` blocks in it, which pass to `heap`.
template <class Lower, class Upper>
void fork_join_heaps(AllocationHeap* heap, u32 keep, Lower lower, Upper upper) {
  heap_split(heap, keep);
  SubHeapPair* const halves = heap->children;
  fork_join([&] { lower(&halves->first); }, [&] { upper(&halves->second); });
  heap_join(heap);
}

}  // namespace vandrelith
