// The heap's address-sorted block table, and the layout of a guarded block.

#include "runtime/heap.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

#include "platform/system.h"
#include "runtime/console.h"
#include "runtime/fatal.h"

namespace vandrelith {
namespace {

// The grain of every address and size in a heap.
constexpr usize machine_word = sizeof(void*);
constexpr usize entry_bytes = sizeof(HeapBlockEntry);

// A guarded block: | owner | slack | raw, payload_bytes, guard | payload | guard | slack |
// The record is its three header words, just below the payload, which are all that a release needs.
struct GuardedBlock {
  std::byte* raw;
  usize payload_bytes;
  usize guard;
};
constexpr auto guard_word = usize(0x5451234810025523);
constexpr usize guarded_overhead = machine_word + sizeof(GuardedBlock) + sizeof guard_word;

// Stands for a guarded block of no bytes.
constexpr std::uintptr_t empty_block = ~std::uintptr_t{0};

// The grain must be a power of two: round_up(13, 8) is 20 with its low three bits cleared, 16.
// Near 2^64 the sum wraps, which shows as a result below n.
constexpr u64 round_up(u64 n, u64 grain) { return (n + grain - 1) & ~(grain - 1); }

std::byte* try_malloc(u64 bytes) {
  return bytes <= u64{PTRDIFF_MAX} ? static_cast<std::byte*>(std::malloc(bytes)) : nullptr;
}

AllocationHeap*& owner_of(std::byte* raw) { return *reinterpret_cast<AllocationHeap**>(raw); }

bool is_block(const void* payload) {
  return payload && reinterpret_cast<std::uintptr_t>(payload) != empty_block;
}

GuardedBlock* header_of(const void* payload) {
  return static_cast<GuardedBlock*>(const_cast<void*>(payload)) - 1;
}

usize& end_guard_of(GuardedBlock* header) {
  return reinterpret_cast<usize*>(header + 1)[header->payload_bytes / machine_word];
}

// Entry i, counted from the lowest block.
HeapBlockEntry* entry(const AllocationHeap* heap, u32 i) {
  return reinterpret_cast<HeapBlockEntry*>(heap->arena_end) - 1 - i;
}

// Where the blocks below index i end.
std::byte* end_below(const AllocationHeap* heap, u32 i) {
  return i == 0 ? heap->arena_begin : entry(heap, i - 1)->address + entry(heap, i - 1)->size;
}

u32 index_of(const AllocationHeap* heap, const std::byte* raw) {
  u32 low = 0;
  // Halves a window that starts at low and holds the wanted entry. Five entries probe low + 2 and
  // leave three, whichever way the comparison goes, so no probe leaves the table.
  for (u32 count = heap->block_count; count > 1; count -= count / 2) {
    if (entry(heap, low + count / 2)->address <= raw) low += count / 2;
  }
  assert(heap->block_count > 0 && entry(heap, low)->address == raw);
  return low;
}

// Makes the block the heap's own, at index i.
void heap_insert_entry(AllocationHeap* heap, u32 i, HeapBlockEntry block) {
  // Entries i and up lie between table_bottom and entry i, so they move one slot down in memory;
  // at i == block_count the range is empty. The caller has checked that the slot below the table
  // is free.
  std::copy(heap->table_bottom, entry(heap, i) + 1, heap->table_bottom - 1);
  *entry(heap, i) = block;
  --heap->table_bottom;
  heap->used_end = end_below(heap, ++heap->block_count);
  // For a block handed over by a sub-heap this replaces the old owner, so a later release finds
  // the parent's table.
  owner_of(block.address) = heap;
}

}  // namespace

void heap_create(AllocationHeap* parent, AllocationHeap* heap, u64 bytes) {
  const u64 size = round_up(bytes, machine_word);
  std::byte* const arena = parent ? heap_alloc(parent, size) : try_malloc(size);
  if (parent) {
    if (!arena) fatal_out_of_memory();
  } else {
    if (!arena || size < bytes) fatal_message("Insufficient Memory or address space.");
    if (reinterpret_cast<std::uintptr_t>(arena) % machine_word) fatal_message("Alignment Error");
    platform::prefer_large_pages(arena, size);
    std::memset(arena, 0, size);
  }
  std::byte* const begin = parent ? arena + machine_word : arena;
  std::byte* const end = arena + size;
  *heap = {parent, begin, end, begin, reinterpret_cast<HeapBlockEntry*>(end), nullptr, 0};
}

void heap_destroy(AllocationHeap* heap) {
  AllocationHeap* const parent = heap->parent;
  if (!parent) {
    if (heap->block_count != 0) print("Memory leak detected\n");
    std::free(heap->arena_begin);
    return;
  }
  // The survivors take the arena's place in the parent's table, which therefore stays sorted.
  const u32 first = heap_free(heap->arena_begin - machine_word);
  // No payload moves: the survivors stay where they are inside the freed arena. With the arena at
  // index 2, three survivors become 2, 3 and 4. Their entries are still read from the arena's top,
  // which the parent's table does not reach while each half keeps to its `keep`.
  for (u32 i = 0; i < heap->block_count; ++i) {
    if (heap_free_space(parent) < entry_bytes) fatal_message("Critical Internal Assertion Failure");
    heap_insert_entry(parent, first + i, *entry(heap, i));
  }
}

u64 heap_free_space(const AllocationHeap* heap) {
  if (!heap) fatal_message("Allocation Heap required for this function.");
  return reinterpret_cast<std::byte*>(heap->table_bottom) - heap->used_end;
}

std::byte* heap_alloc(AllocationHeap* heap, u64 size) {
  assert(size > 0 && size % machine_word == 0 && !heap->children);
  const u64 free_space = heap_free_space(heap);
  // A hole may be big enough, yet each block also needs a table entry, which comes out of the free
  // space.
  if (free_space < entry_bytes) return nullptr;

  std::byte* address = heap->arena_begin;
  u32 i = 0;
  for (; i < heap->block_count; ++i) {
    const HeapBlockEntry& next = *entry(heap, i);
    if (usize(next.address - address) >= size) break;
    address = next.address + next.size;
  }
  // No hole fitted, so the block goes on top, where it shares the free space with its entry: with
  // 96 bytes free and 16-byte entries, 80 is the largest size.
  if (i == heap->block_count && free_space - entry_bytes < size) return nullptr;
  heap_insert_entry(heap, i, {address, usize(size)});
  return address;
}

u32 heap_free(std::byte* raw) {
  AllocationHeap* const heap = owner_of(raw);
  const u32 i = index_of(heap, raw);
  std::copy_backward(heap->table_bottom, entry(heap, i), entry(heap, i) + 1);
  ++heap->table_bottom;
  // Taken from the new highest block, so releasing the top block also returns a hole beneath it:
  // with blocks at 0-64 and 128-192, freeing the second gives 64.
  heap->used_end = end_below(heap, --heap->block_count);
  return i;
}

void* heap_aligned_alloc(AllocationHeap* heap, u64 bytes, u32 alignment) {
  if (bytes == 0) return reinterpret_cast<void*>(empty_block);  // NOLINT(*-no-int-to-ptr)
  const usize grain = std::max<usize>(alignment, machine_word);
  const u64 payload_bytes = round_up(bytes, machine_word);
  const u64 size = payload_bytes + grain + guarded_overhead;
  // A wrap in the rounding or in the sum leaves size below bytes.
  if (size < bytes) fatal_out_of_memory();
  std::byte* const raw = heap ? heap_alloc(heap, size) : try_malloc(size);
  if (!raw) fatal_out_of_memory();
  owner_of(raw) = heap;

  std::byte* payload = raw + machine_word + sizeof(GuardedBlock);
  // Adds between one word and a full grain, never nothing: at 16, address 1032 goes to 1040, and
  // 1040 to 1056. The size includes that full grain, so the end guard still fits.
  payload += grain - (reinterpret_cast<std::uintptr_t>(payload) & (grain - 1));
  GuardedBlock* const header = header_of(payload);
  *header = {raw, usize(payload_bytes), guard_word};
  end_guard_of(header) = guard_word;
  return payload;
}

void heap_aligned_free(const void* payload) {
  if (!is_block(payload)) return;
  GuardedBlock* const header = header_of(payload);
  assert(header->guard == guard_word && end_guard_of(header) == guard_word);
  if (owner_of(header->raw)) {
    heap_free(header->raw);
  } else {
    std::free(header->raw);
  }
}

void* heap_slide_down(void* payload) {
  if (!is_block(payload)) return payload;
  GuardedBlock* const header = header_of(payload);
  std::byte* const raw = header->raw;
  AllocationHeap* const heap = owner_of(raw);
  if (!heap) return payload;

  const u32 i = index_of(heap, raw);
  std::byte* const target = end_below(heap, i);
  if (target == raw) return payload;
  // The new address goes into the header before the copy, which carries it along; afterwards the
  // old header may be overwritten. The block passes no neighbour, so the table stays sorted.
  header->raw = entry(heap, i)->address = target;
  std::memmove(target, raw, entry(heap, i)->size);
  heap->used_end = end_below(heap, heap->block_count);
  return target + (static_cast<std::byte*>(payload) - raw);
}

namespace {

// The table must have room for the two arenas now, and for their survivors at the join.
u64 split_reserve(u32 keep) { return (2 * u64{keep} + 2) * entry_bytes; }

// Needs free_space of at least the reserve, or the subtraction wraps. With 1000 bytes free, keep 1
// and 16-byte entries the reserve is 64, and 468 rounds down to 464.
u64 split_half(u64 free_space, u32 keep) {
  return (free_space - split_reserve(keep)) / 2 / machine_word * machine_word;
}

}  // namespace

void heap_split(AllocationHeap* heap, u32 keep) {
  SubHeapPair* const pair = heap_array<SubHeapPair>(heap, 1, 8);
  const u64 free_space = heap_free_space(heap);
  if (free_space < split_reserve(keep) + 2 * machine_word) fatal_out_of_memory();
  const u64 half = split_half(free_space, keep);
  heap_create(heap, &pair->first, half);
  heap_create(heap, &pair->second, half);
  // Set last, since heap_alloc, which places the pair and both arenas, asserts that it is null.
  heap->children = pair;
}

// A sub-heap's arena begins with the word that names its parent.
u64 heap_split_space(const AllocationHeap* heap, u32 keep) {
  const u64 pair_block = sizeof(SubHeapPair) + heap_block_overhead;
  const u64 free_space = heap_free_space(heap);
  // Four words give each half two, so that one remains after the parent's word and a possible
  // split never reports 0.
  if (free_space < pair_block + split_reserve(keep) + 4 * machine_word) return 0;
  return split_half(free_space - pair_block, keep) - machine_word;
}

void heap_join(AllocationHeap* heap) {
  // The sub-heaps are stored in the pair, so the pair is released after them.
  heap_destroy(&heap->children->first);
  heap_destroy(&heap->children->second);
  heap_aligned_free(heap->children);
  heap->children = nullptr;
}

}  // namespace vandrelith
