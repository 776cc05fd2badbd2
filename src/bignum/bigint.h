// The general unsigned integer. Its words live in a heap, in swap files, or in both; an operation
// that reads them brings them back into RAM, and one that changes them drops the disk copy.

#pragma once

#include "runtime/heap.h"
#include "runtime/swap_files.h"

namespace vandrelith {

// {} is zero. Operations that take an `out` overwrite it without releasing it.
struct BigInt {
  u64 length;         // the top word is not zero
  u32* words;         // a guarded block; null while the number is on disk only
  u64 capacity;       // words in that block
  SwapFileSet* disk;  // a guarded block; null without a disk copy
};

// The length of a number that has been released, and must be set before it is used again.
inline constexpr u64 released_length = ~u64{0};

// Blocks are made this much longer than their number, so that a carry finds room.
inline constexpr u64 spare_words = 2;

inline bool bigint_on_disk_only(const BigInt& x) { return x.length != 0 && !x.words; }

// A number of `length` words that the caller goes on to write.
BigInt bigint_allocate(AllocationHeap* heap, u64 length, u64 spare = spare_words);

// Lowers the length past leading zero words; a zero gives up its block.
void bigint_trim(BigInt* x);

void bigint_set_u64(AllocationHeap* heap, BigInt* x, u64 value);
void bigint_copy(AllocationHeap* heap, BigInt* x, BigInt* out);

// Brings the words back into RAM if they are on disk only. The disk copy stays.
void bigint_load(AllocationHeap* heap, BigInt* x);

// Writes a disk copy, unless there is one, and frees the RAM words. The heap (null for malloc)
// holds the copy's bookkeeping.
void bigint_swap_out(AllocationHeap* heap, BigInt* x, const SwapDiskList* disks);

void bigint_free_words(BigInt* x);
void bigint_free_disk(BigInt* x);
void bigint_release(BigInt* x);

// Slides the RAM words, if any, down in their heap.
void bigint_compact(BigInt* x);

// x = floor(x / B^k), and x = x * B^k.
void bigint_drop_low(AllocationHeap* heap, BigInt* x, u64 k);
void bigint_shift_up(AllocationHeap* heap, BigInt* x, u64 k);

// x = floor(x / 2^bits), and x = x * 2^bits, for bits < 32.
void bigint_shr_bits(AllocationHeap* heap, BigInt* x, u32 bits);
void bigint_shl_bits(AllocationHeap* heap, BigInt* x, u32 bits);

// floor(x / B^k) * n, for k below x's length. In place, n = 1 leaves x alone whatever k is.
void bigint_mul_u32(AllocationHeap* heap, BigInt* x, u32 n, u64 k);
void bigint_mul_u32_to(AllocationHeap* heap, BigInt* x, u32 n, BigInt* out, u64 k);

}  // namespace vandrelith
