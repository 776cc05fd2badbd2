// The BigInt operations. Those that may lengthen a number work in place while its block has a
// spare word, and otherwise into a new block with one word more to spare.

#include "bignum/bigint.h"

#include <algorithm>
#include <cassert>

#include "words/words.h"

namespace vandrelith {
namespace {

// The old blocks are freed before the assignment, so value must not share them.
void replace(BigInt* x, const BigInt& value) {
  bigint_release(x);
  *x = value;
}

// Puts the word that an operation carried out on top of its result.
void append_carry(BigInt* x, u32 carry) {
  // Even a zero carry is stored, so one spare word is needed in either case; the length counts it
  // only when it is nonzero, which keeps the top word nonzero.
  assert(x->length < x->capacity);
  x->words[x->length] = carry;
  x->length += carry != 0;
}

// x = operation(x without its k lowest words), where the operation writes as many words as it reads
// and returns one more. In place if x's block allows.
template <class Operation>
void grow_by_a_word(AllocationHeap* heap, BigInt* x, u64 k, Operation operation) {
  bigint_load(heap, x);
  // Follows the load, because until then the disk may hold the only copy.
  bigint_free_disk(x);
  // With k > 0 the result always goes to a new block, even if x has room.
  const bool in_place = k == 0 && x->length < x->capacity;
  // For 10 words and k = 0 the new block has 13; a carry makes the number 11 long and still leaves
  // spare_words free.
  BigInt result = in_place ? *x : bigint_allocate(heap, x->length - k, spare_words + 1);
  append_carry(&result, operation(x->words + k, result.length, result.words));
  if (!in_place) bigint_free_words(x);
  *x = result;
}

}  // namespace

BigInt bigint_allocate(AllocationHeap* heap, u64 length, u64 spare) {
  return {length, heap_array<u32>(heap, length + spare), length + spare, nullptr};
}

void bigint_trim(BigInt* x) {
  x->length = words_significant(x->words, x->length);
  // Releasing sets released_length, so {} must be assigned afterwards to make this a usable zero.
  if (x->length == 0) replace(x, {});
}

void bigint_set_u64(AllocationHeap* heap, BigInt* x, u64 value) {
  *x = {};
  if (value == 0) return;
  *x = bigint_allocate(heap, value >> word_bits ? 2 : 1);
  x->words[0] = u32(value);
  // In bounds even for a one-word value: its block has 1 + spare_words = 3 words, and the zero
  // written here lies beyond the length.
  x->words[1] = u32(value >> word_bits);
}

void bigint_copy(AllocationHeap* heap, BigInt* x, BigInt* out) {
  *out = {};
  if (x->length == 0) return;
  bigint_load(heap, x);
  *out = bigint_allocate(heap, x->length);
  std::copy_n(x->words, x->length, out->words);
}

void bigint_load(AllocationHeap* heap, BigInt* x) {
  assert(x->length != released_length);
  // Zero also returns here, since it has no words to read.
  if (!bigint_on_disk_only(*x)) return;
  x->capacity = x->length + spare_words;
  x->words = heap_array<u32>(heap, x->capacity);
  swap_set_read_prefix(x->disk, x->words, x->length);
}

void bigint_swap_out(AllocationHeap* heap, BigInt* x, const SwapDiskList* disks) {
  if (!x->words) return;
  // An existing copy is taken as current, which is why every operation that changes the words in
  // place must drop it first.
  if (!x->disk) {
    x->disk = heap_array<SwapFileSet>(heap, 1);
    swap_set_create_and_write(heap, x->disk, disks, x->words, x->length);
  }
  // The length stays, and tells a later bigint_load how much to read.
  bigint_free_words(x);
}

void bigint_free_words(BigInt* x) {
  heap_aligned_free(x->words);
  x->words = nullptr;
  x->capacity = 0;
}

void bigint_free_disk(BigInt* x) {
  if (!x->disk) return;
  swap_set_destroy(x->disk);
  heap_aligned_free(x->disk);
  x->disk = nullptr;
}

void bigint_release(BigInt* x) {
  bigint_free_words(x);
  bigint_free_disk(x);
  x->length = released_length;
}

void bigint_compact(BigInt* x) { x->words = static_cast<u32*>(heap_slide_down(x->words)); }

void bigint_drop_low(AllocationHeap* heap, BigInt* x, u64 k) {
  if (x->length == 0 || k == 0) return;
  if (k >= x->length) return replace(x, {});
  bigint_load(heap, x);
  const BigInt result = bigint_allocate(heap, x->length - k);
  std::copy_n(x->words + k, result.length, result.words);
  replace(x, result);
}

void bigint_shift_up(AllocationHeap* heap, BigInt* x, u64 k) {
  if (x->length == 0 || k == 0) return;
  bigint_load(heap, x);
  const BigInt result = bigint_allocate(heap, x->length + k);
  // The fill returns the place after the k zeros, where the old words go: with k = 2, {7, 9}
  // becomes {0, 0, 7, 9}.
  std::copy_n(x->words, x->length, std::fill_n(result.words, k, 0));
  replace(x, result);
}

void bigint_shr_bits(AllocationHeap* heap, BigInt* x, u32 bits) {
  if (x->length == 0 || bits == 0) return;
  bigint_load(heap, x);
  bigint_free_disk(x);
  words_shr(x->words, x->length, bits, x->words);
  // The shift can empty the top word, as when 1 is shifted by one bit.
  bigint_trim(x);
}

void bigint_shl_bits(AllocationHeap* heap, BigInt* x, u32 bits) {
  if (x->length == 0 || bits == 0) return;
  grow_by_a_word(heap, x, 0,
                 [=](const u32* src, usize n, u32* dst) { return words_shl(src, n, bits, dst); });
}

void bigint_mul_u32(AllocationHeap* heap, BigInt* x, u32 n, u64 k) {
  // Tested before k is looked at, so no low words are dropped for n = 1.
  if (n == 1 || x->length == 0) return;
  if (n == 0) return replace(x, {});
  assert(k < x->length);
  grow_by_a_word(heap, x, k, [=](const u32* src, usize count, u32* dst) {
    return words_mul_u32(src, count, n, dst);
  });
}

// x keeps its value and is at most loaded; out must be another number, as it is cleared first.
void bigint_mul_u32_to(AllocationHeap* heap, BigInt* x, u32 n, BigInt* out, u64 k) {
  *out = {};
  if (n == 0 || x->length == 0) return;
  assert(k < x->length);
  bigint_load(heap, x);
  *out = bigint_allocate(heap, x->length - k, spare_words + 1);
  append_carry(out, words_mul_u32(x->words + k, out->length, n, out->words));
}

}  // namespace vandrelith
