// The one way the program runs things in parallel: split the work in two, start a thread for the
// lower half, do the upper half in place, join. Deeper parallelism is recursion; there is no pool
// and no lock, because the halves share nothing that changes.

#pragma once

#include "platform/thread.h"
#include "runtime/heap.h"

namespace vandrelith {

enum class Priority { normal, above_normal };

// Warns if the calling thread's priority cannot be raised.
void raise_priority();

// Warns and gives null if no thread can be created.
platform::Thread* start_thread(u32 (*routine)(void*), void* argument);

// Waits for the thread and closes it. Any failure, or an exit code other than 0, stops the program.
void join_thread(platform::Thread* thread);

// Runs lower() on a new thread and upper() on this one. Without a thread, both run here.
template <Priority priority = Priority::normal, class Lower, class Upper>
void fork_join(Lower lower, Upper upper) {
  const auto routine = [](void* half) -> u32 {
    if (priority == Priority::above_normal) raise_priority();
    (*static_cast<Lower*>(half))();
    return 0;
  };
  platform::Thread* const thread = start_thread(routine, &lower);
  if (!thread) lower();
  upper();
  if (thread) join_thread(thread);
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
