// The arena that all large memory comes from.
//
// A computation reserves its whole estimate at the start, so it cannot fail hours later for want of
// memory that another program took. Blocks are placed first-fit from the bottom of the arena; the
// table that describes them, sorted by address, grows down from the top:
//
//   arena_begin            used_end             table_bottom            arena_end
//   | block | hole | block |    free space      | entry n-1 ... entry 0 |
//
// Nothing is locked. A step that forks gives each half a sub-heap of its own (see fork_join.h).

#pragma once

#include <cstddef>

#include "platform/types.h"

namespace vandrelith {

struct SubHeapPair;

struct HeapBlockEntry {
  std::byte* address;
  usize size;
};

struct AllocationHeap {
  AllocationHeap* parent;  // null for a top-level heap
  std::byte* arena_begin;
  std::byte* arena_end;
  std::byte* used_end;  // end of the highest block
  HeapBlockEntry* table_bottom;
  SubHeapPair* children;  // set while the heap is split
  u32 block_count;
};

struct SubHeapPair {
  AllocationHeap first;   // for the new thread
  AllocationHeap second;  // for the calling thread
};

// Without a parent the arena comes from malloc and is zero-filled, which commits it.
void heap_create(AllocationHeap* parent, AllocationHeap* heap, u64 bytes);

// A top-level heap reports blocks that are still live; a sub-heap hands them to its parent.
void heap_destroy(AllocationHeap* heap);

// The room between the highest block and the table. Holes are reused but not counted.
u64 heap_free_space(const AllocationHeap* heap);

// Raw blocks, whose first machine word names their heap. `size` is a multiple of that word.
// heap_alloc gives null when there is no room; heap_free gives the index the block had.
std::byte* heap_alloc(AllocationHeap* heap, u64 size);
u32 heap_free(std::byte* raw);

// Guarded blocks: what everybody else allocates. A null heap means malloc. The result is never
// null: a shortage stops the program, and zero bytes give a token that can only be released.
void* heap_aligned_alloc(AllocationHeap* heap, u64 bytes, u32 alignment);

// The most that a guarded block takes from its heap beyond the bytes asked for, at an alignment of
// up to 16: header, guards, padding and its entry in the table.
inline constexpr u64 heap_block_overhead = 80;

// Accepts null.
void heap_aligned_free(const void* payload);

// Moves a block down against its lower neighbour and returns the new payload address, which is
// aligned to a machine word only. A block from malloc stays where it is.
void* heap_slide_down(void* payload);

// Halves the free space into heap->children. Each half may hold `keep` blocks at the join, after
// which they belong to the parent. A split heap is read-only until it is joined.
void heap_split(AllocationHeap* heap, u32 keep);
void heap_join(AllocationHeap* heap);

// The room that each half of heap_split(heap, keep) would have, at least; 0 if the split would
// fail.
u64 heap_split_space(const AllocationHeap* heap, u32 keep);

template <class T>
T* heap_array(AllocationHeap* heap, u64 count, u32 alignment = alignof(T)) {
  return static_cast<T*>(heap_aligned_alloc(heap, count * sizeof(T), alignment));
}

// An uninitialised array that lives as long as its scope.
template <class T>
struct ScratchArray {
  T* const data;

  ScratchArray(AllocationHeap* heap, u64 count, u32 alignment = alignof(T))
      : data(heap_array<T>(heap, count, alignment)) {}
  ScratchArray(const ScratchArray&) = delete;
  ScratchArray& operator=(const ScratchArray&) = delete;
  ~ScratchArray() { heap_aligned_free(data); }

  operator T*() const { return data; }
};

}  // namespace vandrelith
