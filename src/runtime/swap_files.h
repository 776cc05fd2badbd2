// An array of words on disk, cut into one consecutive part per swap disk so that the disks work in
// parallel. The files are raw words, sized when they are created and deleted with their set.
// Creation is retried for as long as the user wants; any later error is fatal.

#pragma once

#include "platform/file.h"
#include "runtime/heap.h"

namespace vandrelith {

// Starts as {}. A null or empty list stands for one disk at the current directory.
struct SwapDiskList {
  u32 count;
  char16_t** paths;
};

// The disks of the current run.
extern const SwapDiskList* swap_disks;

void swap_disk_list_add(SwapDiskList* list, const char16_t* path);

// Releases the paths and leaves the list empty.
void swap_disk_list_clear(SwapDiskList* list);

struct SwapFile {
  char16_t* path;
  platform::File handle;
};

// One caller at a time may use a set.
struct SwapFileSet {
  char* name;    // of every file; made from this block's address, so live sets never collide
  u64 total;     // words in the array
  u64 per_disk;  // words in each file
  u32 disks;
  SwapFile* files;
};

// The heap (null for malloc) holds the set's few small blocks.
void swap_set_create(AllocationHeap* heap, SwapFileSet* set, const SwapDiskList* list, u64 total);
void swap_set_create_and_write(AllocationHeap* heap, SwapFileSet* set, const SwapDiskList* list,
                               const u32* words, u64 count);
void swap_set_destroy(SwapFileSet* set);

void swap_set_write_prefix(const SwapFileSet* set, const u32* words, u64 count);
void swap_set_read_prefix(const SwapFileSet* set, u32* words, u64 count);
void swap_set_read_range(const SwapFileSet* set, u64 first, u32* words, u64 count);

}  // namespace vandrelith
