// The attempts of a checked product, in RAM or from disk: again with the same operands, then on
// doubled ones.

#include "bignum/ecc.h"

#include <algorithm>

#include "bignum/multiply.h"
#include "bignum/ntt_mul.h"
#include "bignum/ntt_swap.h"
#include "platform/build.h"
#include "runtime/console.h"
#include "runtime/fatal.h"
#include "transforms/ntt/memory.h"
#include "words/words.h"

namespace vandrelith {
namespace {

// One attempt's work. A square has the same number as x and y.
struct Product {
  const BigInt* x;
  const BigInt* y;
  u64 skip;
  u32 levels;
  bool on_disk;
  u64 cyclic = 0;  // for a product modulo B^m - 1, the words it asks m to reach

  bool is_square() const { return x == y; }
  u64 length() const { return x->length + y->length - skip; }
};

// All m words are kept, so that all ones can stand for zero.
bool multiply_cyclic(AllocationHeap* heap, const Product& product, BigInt* out) {
  const auto& [x, y, skip, levels, on_disk, cyclic] = product;
  *out = bigint_allocate(heap, ntt_cyclic_words(cyclic));
  return ntt_mul_cyclic(heap, x->words, x->length, y->words, y->length, out->words, cyclic,
                        twiddle_tables, levels);
}

bool multiply_in_ram(AllocationHeap* heap, const Product& product, BigInt* out) {
  const auto& [x, y, skip, levels, on_disk, cyclic] = product;
  if (cyclic != 0) return multiply_cyclic(heap, product, out);
  *out = bigint_allocate(heap, product.length());
  const bool sound =
      product.is_square()
          ? square_high(heap, x->words, x->length, out->words, skip, levels)
          : mul_high(heap, x->words, x->length, y->words, y->length, out->words, skip, levels);
  if (sound) bigint_trim(out);
  return sound;
}

// By the faster form if the heap has room for it.
bool multiply_on_disk(AllocationHeap* heap, const Product& product, BigInt* out) {
  const auto& [x, y, skip, levels, on_disk, cyclic] = product;
  *out = {.length = 0, .words = nullptr, .capacity = 0, .disk = heap_array<SwapFileSet>(heap, 1)};
  swap_set_create(heap, out->disk, swap_disks, product.length());
  const u64 room = heap_free_space(heap);

  bool sound;
  if (product.is_square()) {
    const bool fast = ntt_square_swap_memory(x->length, skip, levels) < room;
    sound = (fast ? ntt_square_swap : ntt_square_swap_small)(
        heap, *x->disk, x->length, *out->disk, &out->length, skip, twiddle_tables, levels);
  } else {
    const bool fast = ntt_mul_swap_memory(x->length, y->length, skip, levels) < room;
    sound = (fast ? ntt_mul_swap : ntt_mul_swap_small)(heap, *x->disk, x->length, *y->disk,
                                                       y->length, *out->disk, &out->length, skip,
                                                       twiddle_tables, levels);
  }
  if (out->length == 0) bigint_free_disk(out);
  return sound;
}

// A failed attempt is counted and leaves nothing behind.
bool attempt(AllocationHeap* heap, const Product& product, BigInt* out) {
  if ((product.on_disk ? multiply_on_disk : multiply_in_ram)(heap, product, out)) return true;
  count_ecc_error();
  bigint_release(out);
  return false;
}

// Other threads may be reading x, so it is left alone. No estimate allows for the copy, which
// therefore stays out of the heap, except on its way to disk.
BigInt doubled_copy(AllocationHeap* heap, const BigInt& x, bool on_disk) {
  BigInt copy = bigint_allocate(on_disk ? heap : nullptr, x.length + 1);
  if (on_disk) swap_set_read_prefix(x.disk, copy.words, x.length);
  copy.words[x.length] = words_shl(on_disk ? copy.words : x.words, x.length, 1, copy.words);
  bigint_trim(&copy);
  if (on_disk) bigint_swap_out(nullptr, &copy, swap_disks);
  return copy;
}

// floor(floor(4xy / B^skip) / 4) = floor(xy / B^skip), and the error of the truncation only
// shrinks in the division. Modulo B^m - 1, where 2^(32m) = 1, a quarter is a rotation by two bits.
bool attempt_doubled(AllocationHeap* heap, const Product& product, BigInt* out) {
  BigInt x = doubled_copy(heap, *product.x, product.on_disk);
  BigInt y = product.is_square() ? BigInt{} : doubled_copy(heap, *product.y, product.on_disk);
  Product doubled = product;
  doubled.x = &x;
  doubled.y = product.is_square() ? &x : &y;
  const bool sound = attempt(heap, doubled, out);
  bigint_release(&x);
  bigint_release(&y);
  if (!sound) return false;

  if (product.cyclic != 0) {
    const usize m = usize(out->length);
    out->words[m - 1] |= words_shr(out->words, m, 2, out->words);
    return true;
  }
  bigint_shr_bits(heap, out, 2);
  if (product.on_disk) bigint_swap_out(nullptr, out, swap_disks);
  return true;
}

void multiply_with_retries(AllocationHeap* heap, const Product& product, BigInt* out) {
  if (attempt(heap, product, out)) return;

  print("\n\nMultiplication Failure: Re-attempting with same parameters...\n");
  if (attempt(heap, product, out)) {
    return print(
        "\nSecond Attempt Succeeded with same parameters.\n"
        "Most likely a hardware error... Please check your hardware.\n"
        "Continuing...\n\n");
  }

  print(
      "\n\nSecond Attempt Failed: Possible Software Bug.\n"
      "Re-attempting with different parameters...\n");
  if (attempt_doubled(heap, product, out)) {
    return print(
        "\nThird Attempt Succeeded with different parameters.\n"
        "Most likely a software error... Please report this bug.\n"
        "Continuing...\n\n");
  }

  fatal_stop(
      "\n\nThird Attempt Failed: Unable to determine cause of error.\n"
      "Terminating Program...\n");
}

}  // namespace

void bigint_mul_ecc(AllocationHeap* heap, BigInt* x, BigInt* y, BigInt* out, u64 skip, u32 levels) {
  assert(out != x && out != y);
  *out = {};
  if (x->length < y->length) std::swap(x, y);
  if (y->length == 0 || skip >= x->length + y->length) return;

  const u64 disk_min = x == y ? multiply_tuning.ntt_square_min : multiply_tuning.ntt_mul_min;
  const bool on_disk = bigint_on_disk_only(*x) && bigint_on_disk_only(*y) &&
                       y->length >= disk_min && x->length <= max_length_ratio * y->length;
  if (!on_disk) {
    bigint_load(heap, x);
    bigint_load(heap, y);
  }
  multiply_with_retries(heap, {x, y, skip, levels, on_disk}, out);
}

void bigint_mul_cyclic_ecc(AllocationHeap* heap, BigInt* x, BigInt* y, u64 words, BigInt* out,
                           u32 levels) {
  assert(out != x && out != y && x != y && x->length != 0 && y->length != 0);
  bigint_load(heap, x);
  bigint_load(heap, y);
  multiply_with_retries(heap, {x, y, 0, levels, false, words}, out);
}

void bigint_square_ecc(AllocationHeap* heap, BigInt* x, BigInt* out, u64 skip, u32 levels) {
  bigint_mul_ecc(heap, x, x, out, skip, levels);
}

}  // namespace vandrelith
