// Threads, and the processors they may run on. Functions that return bool give false on failure
// and leave the reason in last_error().

#pragma once

#include "platform/types.h"

namespace vandrelith::platform {

struct Thread;

// Small enough that a thousand threads fit a 32-bit process.
inline constexpr usize thread_stack_bytes = 512 * 1024;

// Runs routine(argument) on a new thread; its result is the exit code. Null if there is no thread.
Thread* thread_start(u32 (*routine)(void*), void* argument);
bool thread_wait(Thread* thread);
bool thread_exit_code(Thread* thread, u32* code);
bool thread_close(Thread* thread);

// Has `forget` called in the child of a fork, where no thread but the one that forked goes on.
// Windows has no fork.
bool call_in_fork_child(void (*forget)());

// Raises the calling thread above normal priority. Lacking the right to do so is not a failure.
bool raise_thread_priority();
// Returns the calling thread to the priority it had before it was raised.
bool restore_thread_priority();

// A wake-up call from one thread to another. A signal stays set until the waiter takes it, so one
// that comes first is not lost; one waiter and one signaller at a time.
struct Event;
Event* event_create();
bool event_signal(Event* event);
bool event_wait(Event* event);
bool event_close(Event* event);

// The number of processors that this process may use; at least 1.
u32 processor_count();

// Confines the calling thread to the first processor of the process, and frees it again.
bool pin_to_first_processor();
bool unpin_from_processor();

}  // namespace vandrelith::platform
