// Striped transfers, one thread for each disk they touch but the last, and the retries and stops
// of the files themselves.

#include "runtime/swap_files.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "runtime/fatal.h"
#include "runtime/fork_join.h"
#include "runtime/heap_string.h"

namespace vandrelith {

// Spreads one run of 32-bit words over a file on each listed disk and moves ranges of it in
// parallel. swap_set_create names the set, then opens and sizes its files; reads and writes go
// through transfer_striped, which cuts a range at the file borders and forks down to
// swap_file_read or swap_file_write. swap_set_destroy closes and deletes the files, so the data
// lasts no longer than the set. Failures while creating a file are retried, later ones are fatal.
const SwapDiskList* swap_disks = nullptr;

namespace {

constexpr u64 max_io_words = platform::max_io_chunk / sizeof(u32);
constexpr int name_digits = 2 * sizeof(void*);
// The sizeof already counts the terminator: with 8-byte pointers this is 8 + 16 = 24.
constexpr usize name_bytes = sizeof "vdl_.sf" + name_digits;

void make_swap_file_name(char* name, std::uintptr_t value) {
  std::snprintf(name, name_bytes, "vdl_%0*llx.sf", name_digits,
                static_cast<unsigned long long>(value));
}

void swap_file_create(AllocationHeap* heap, SwapFile* file, const char16_t* path, u64 words) {
  file->path = heap_wcsdup(heap, path);
  while (!platform::file_open(&file->handle, path, platform::Access::read_write)) {
    wait_before_retry("\nSwap File Error: Unable to create swap file.\n\n");
  }
  for (;;) {
    // The seek moves to the wanted size before the end is set there. If either step fails, both
    // are done again.
    if (!platform::file_seek(file->handle, words * sizeof(u32))) {
      wait_before_retry("\nSwap File Error: Unable to move file pointer.\n\n");
    } else if (!platform::file_set_end(file->handle)) {
      wait_before_retry("\nSwap File Error: Unable to allocate swap file.\n\n");
    } else {
      return;
    }
  }
}

void swap_file_close(const SwapFile& file) {
  if (!platform::file_close(file.handle))
    fatal_message("Swap File Error: Unable to close swapfile.");
  if (!platform::file_remove(file.path))
    fatal_message("Swap File Error: Unable to delete swapfile.");
  heap_aligned_free(file.path);
}

void seek_to_word(const SwapFile& file, u64 offset) {
  if (!platform::file_seek(file.handle, offset * sizeof(u32))) {
    fatal_system_error("Swap File Error: Unable to move file pointer.\n\n");
  }
}

void swap_file_write(const SwapFile& file, u64 offset, const u32* words, u64 count) {
  seek_to_word(file, offset);
  // One seek serves all pieces, since each write goes on where the last one stopped.
  for (u64 done = 0; done < count; done += max_io_words) {
    const u64 piece = std::min(count - done, max_io_words);
    if (!platform::file_write(file.handle, words + done, piece * sizeof(u32))) {
      const bool last = done + piece == count;
      fatal_system_error(last ? "Swap File Error: Error writing to swap file.\n\n" : "");
    }
  }
}

void swap_file_read(const SwapFile& file, u64 offset, u32* words, u64 count) {
  seek_to_word(file, offset);
  for (u64 done = 0; done < count; done += max_io_words) {
    const u64 piece = std::min(count - done, max_io_words);
    if (!platform::file_read(file.handle, words + done, piece * sizeof(u32))) {
      fatal_system_error("Swap File Error: Error reading from swap file.\n\n");
    }
  }
}

// Moves the words [first, first + count) of the set. Each disk they touch gets a thread, but for
// the last, which the caller serves.
template <class Word>
void transfer_striped(void (*transfer)(const SwapFile&, u64, Word*, u64), const SwapFileSet* set,
                      u64 first, Word* words, u64 count) {
  assert(first + count <= set->total);
  // A set of no words has per_disk 0, so this return also guards the division below.
  if (count == 0) return;
  const u64 offset = first % set->per_disk;
  // With 100 words per disk, 120 words from 250 on start at offset 50 of file 2. 50 of them fit
  // there, and the other 70 begin file 3.
  const u64 here = std::min(count, set->per_disk - offset);
  const auto this_disk = [&] { transfer(set->files[first / set->per_disk], offset, words, here); };
  if (here == count) return this_disk();
  // The two sides use different files and separate parts of words, so neither disturbs the other's
  // file position. The join comes before the return, which keeps the captured references valid.
  fork_join<Priority::above_normal>(this_disk, [&] {
    transfer_striped(transfer, set, first + here, words + here, count - here);
  });
}

}  // namespace

void swap_disk_list_add(SwapDiskList* list, const char16_t* path) {
  // The list grows by one slot a call. Only the pointers are copied, so the old array is released
  // but not the paths in it.
  char16_t** const paths = heap_array<char16_t*>(nullptr, list->count + 1);
  std::copy_n(list->paths, list->count, paths);
  paths[list->count++] = heap_wcsdup(nullptr, path);
  heap_aligned_free(list->paths);
  list->paths = paths;
}

void swap_disk_list_clear(SwapDiskList* list) {
  std::for_each_n(list->paths, list->count, heap_aligned_free);
  heap_aligned_free(list->paths);
  *list = {};
}

void swap_set_create(AllocationHeap* heap, SwapFileSet* set, const SwapDiskList* list, u64 total) {
  const bool listed = list && list->count > 0;
  set->name = heap_array<char>(heap, name_bytes);
  // The address of the live name block sets this name apart from those of the program's other live
  // sets.
  make_swap_file_name(set->name, reinterpret_cast<std::uintptr_t>(set->name));
  set->total = total;
  set->disks = listed ? list->count : 1;
  // Rounded up so that the files together hold the total: 10 words on 4 disks give 3 each, and the
  // last file uses only 1.
  set->per_disk = (total + set->disks - 1) / set->disks;
  set->files = heap_array<SwapFile>(heap, set->disks);
  for (u32 i = 0; i < set->disks; ++i) {
    const char16_t* const path = heap_join_path(heap, listed ? list->paths[i] : nullptr, set->name);
    swap_file_create(heap, &set->files[i], path, set->per_disk);
    // swap_file_create has made its own copy, which swap_file_close needs for the removal.
    heap_aligned_free(path);
  }
}

void swap_set_create_and_write(AllocationHeap* heap, SwapFileSet* set, const SwapDiskList* list,
                               const u32* words, u64 count) {
  swap_set_create(heap, set, list, count);
  swap_set_write_prefix(set, words, count);
}

void swap_set_destroy(SwapFileSet* set) {
  if (!set) return;
  std::for_each_n(set->files, set->disks, swap_file_close);
  heap_aligned_free(set->files);
  // Released after the files are gone, so a new set cannot get the same address, and thus the same
  // name, while they exist.
  heap_aligned_free(set->name);
}

void swap_set_write_prefix(const SwapFileSet* set, const u32* words, u64 count) {
  transfer_striped(swap_file_write, set, 0, words, count);
}

void swap_set_read_prefix(const SwapFileSet* set, u32* words, u64 count) {
  swap_set_read_range(set, 0, words, count);
}

void swap_set_read_range(const SwapFileSet* set, u64 first, u32* words, u64 count) {
  transfer_striped(swap_file_read, set, first, words, count);
}

}  // namespace vandrelith
