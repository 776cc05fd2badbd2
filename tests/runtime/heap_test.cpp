// The heap against a model of it through a hundred thousand random allocations, releases, slides
// and forks into halves on two threads; shortages, which stop the program; the report of a leak;
// and heap strings, with numbers appended and paths joined.

#include "runtime/heap.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "runtime/fork_join.h"
#include "runtime/heap_string.h"
#include "support/harness.h"

namespace vandrelith {
namespace {

constexpr usize machine_word = sizeof(void*);

// A heap as a sorted map from raw address to block, each payload filled with a byte of its own.
struct Model {
  struct Block {
    usize raw_bytes;
    u8* payload;
    usize bytes;
    u8 fill;
  };
  AllocationHeap* heap;
  std::map<std::byte*, Block> blocks = {};

  // Gives the end of the previous block, where a hole below this one would start. For blocks.end()
  // that is the end of the highest block.
  std::byte* end_below(decltype(blocks)::iterator block) {
    if (block == blocks.begin()) return heap->arena_begin;
    --block;
    return block->first + block->second.raw_bytes;
  }

  // Counts only the room above the highest block, less one HeapBlockEntry per block; holes further
  // down are left out.
  usize free_space() {
    return heap->arena_end - end_below(blocks.end()) - blocks.size() * sizeof(HeapBlockEntry);
  }

  void allocate(usize bytes, u32 alignment, u8 fill) {
    // With 8-byte words, 10 bytes aligned to 4 take 16 + 8 + 40 = 64.
    const usize raw_bytes = (bytes + machine_word - 1) / machine_word * machine_word +
                            std::max<usize>(alignment, machine_word) + 5 * machine_word;
    auto next = blocks.begin();
    while (next != blocks.end() && usize(next->first - end_below(next)) < raw_bytes) ++next;
    // A block that fits a hole needs new room only for its entry, one on top for itself as well.
    // In a shortage heap_alloc is asked instead, as it answers with null.
    if (free_space() < sizeof(HeapBlockEntry) + (next == blocks.end() ? raw_bytes : 0)) {
      EXPECT_EQ(heap_alloc(heap, raw_bytes), nullptr);
      return;
    }
    std::byte* const raw = end_below(next);
    u8* const payload = heap_array<u8>(heap, bytes, alignment);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(payload) % alignment, 0u);
    // Keeps the payload inside its block at both ends: if it lay below raw, the unsigned
    // difference would wrap and be far too large.
    ASSERT_LT(usize(reinterpret_cast<std::byte*>(payload) - raw), raw_bytes - bytes);
    std::memset(payload, fill, bytes);
    blocks[raw] = {raw_bytes, payload, bytes, fill};
  }

  void release(usize index) {
    const auto block = std::next(blocks.begin(), index);
    const Block& b = block->second;
    // An overlap with another block, or a slide that lost bytes, would show here as a changed
    // fill.
    EXPECT_EQ(usize(std::count(b.payload, b.payload + b.bytes, b.fill)), b.bytes);
    heap_aligned_free(b.payload);
    blocks.erase(block);
  }

  void slide(usize index) {
    const auto block = std::next(blocks.begin(), index);
    std::byte* const target = end_below(block);
    Block moved = block->second;
    moved.payload -= block->first - target;
    EXPECT_EQ(heap_slide_down(block->second.payload), moved.payload);
    // Erasing comes first: with no hole below the block, target equals the old key, and the new
    // entry would be erased with it.
    blocks.erase(block);
    blocks[target] = moved;
  }

  void fork(std::mt19937& random) {
    constexpr u32 keep = 3;
    Model halves[2] = {};
    const u32 seed = random();
    // Where the pair of records finds a hole, the halves have more room than was promised.
    const u64 room = heap_split_space(heap, keep);
    const auto work = [&](int i, AllocationHeap* half) {
      EXPECT_GE(heap_free_space(half), room);
      // When a hole takes the pair of records, the space set aside for them is free again, half of
      // it for each side.
      EXPECT_LE(heap_free_space(half), room + (sizeof(SubHeapPair) + heap_block_overhead) / 2);
      std::mt19937 own(seed + i);
      halves[i].heap = half;
      halves[i].exercise(own, 30);
      while (halves[i].blocks.size() > keep) halves[i].release(0);
    };
    fork_join_heaps(
        heap, keep, [&](AllocationHeap* half) { work(0, half); },
        [&](AllocationHeap* half) { work(1, half); });
    // The blocks left in the halves, at most three in each, stay at their addresses and now belong
    // to this heap. The halves lie apart, so merge meets no equal keys.
    for (Model& half : halves) blocks.merge(half.blocks);
  }

  void exercise(std::mt19937& random, int steps) {
    for (; steps > 0 && !testing::Test::HasFailure(); --steps) {
      const u32 choice = random() % 100;
      // Of 100 draws, 40 allocate, 43 release, 16 slide and 1 may fork. An empty model allocates,
      // so the modulo by blocks.size() below never divides by zero.
      if (choice < 40 || blocks.empty()) {
        const usize bytes = 1 + random() % 3000;
        allocate(bytes, 1 << random() % 5, u8(steps));
      } else if (choice < 83) {
        release(random() % blocks.size());
      } else if (choice < 99) {
        slide(random() % blocks.size());
      } else if (free_space() > 2000) {
        fork(random);
      }
      ASSERT_EQ(heap_free_space(heap), free_space());
    }
  }
};

TEST(Heap, FollowsItsModelAcrossThreads) {
  TestHeap heap(100'000);
  Model model{heap};
  std::mt19937 random(1);
  model.exercise(random, 100'000);
  while (!model.blocks.empty()) model.release(0);
}

TEST(Heap, ShortagesStopTheProgram) {
  TestHeap heap(1000);
  // Besides a plain lack of room: 2^32 + 8 cut to 32 bits would ask for 8 bytes, and the largest
  // u64 would wrap to a small size once overhead is added.
  for (const u64 bytes : {u64{1000}, (u64{1} << 32) + 8, ~u64{0}}) {
    EXPECT_STOP(heap_aligned_alloc(heap, bytes, 4), 1, "\n\nMemory Allocation Failure.\n\n");
  }
  // Too small for the records and four blocks in each half, so the split space must be 0 and not a
  // wrapped difference.
  TestHeap tiny(sizeof(SubHeapPair) + 120);
  EXPECT_EQ(heap_split_space(tiny, 4), 0u);
  EXPECT_STOP(heap_split(tiny, 4), 1, "Memory Allocation Failure.");
  EXPECT_STOP(heap_split(nullptr, 2), 1, "Allocation Heap required for this function.");
  AllocationHeap huge;
  EXPECT_STOP(heap_create(nullptr, &huge, u64{1} << 63), 1,
              "Insufficient Memory or address space.");
}

TEST(Heap, ReportsALeak) {
  AllocationHeap heap;
  heap_create(nullptr, &heap, 1000);
  heap_aligned_free(heap_aligned_alloc(&heap, 0, 4));
  heap_aligned_alloc(&heap, 1, 4);
  EXPECT_EQ(output_of([&] { heap_destroy(&heap); }), "Memory leak detected\n");
}

TEST(HeapString, GrowsAndAppendsNumbers) {
  TestHeap heap(1000);
  HeapString text{};
  // A zero appends nothing. The other numbers give 1 + 10 + 2 + 10 digits, which makes 24
  // characters with the mark.
  for (const u32 n : {0u, 7u, 0u, 4294967295u, 10u, 4294967295u})
    heap_string_push_uint(heap, &text, n);
  heap_string_push(heap, &text, '!');
  EXPECT_EQ(std::string_view(text.data, text.length), "74294967295104294967295!");
  EXPECT_EQ(text.capacity, 32u);
  heap_aligned_free(text.data);
}

TEST(HeapString, JoinsPaths) {
  TestHeap heap(1000);
  // A null or empty directory adds no separator, nor does one that already ends in a slash or
  // backslash.
  const std::pair<const char16_t*, std::u16string> cases[] = {
      {nullptr, u"name"},
      {u"", u"name"},
      {u"C:\\", u"C:\\name"},
      {u"/", u"/name"},
      {u"longer than its first block", u"longer than its first block/name"}};
  for (const auto& [directory, expected] : cases) {
    const char16_t* const path = heap_join_path(heap, directory, "name");
    EXPECT_EQ(path, expected);
    heap_aligned_free(path);
  }
}

}  // namespace
}  // namespace vandrelith
