// The full forms read the kept words of the operands into one heap array, over which the product is
// written. A small square whose result is over 16 words longer than its operand builds it inside
// the transform's array instead; the small product is the folded one of ntt_folded.h.

#include "bignum/ntt_swap.h"

#include "bignum/ntt_core.h"
#include "bignum/ntt_folded.h"
#include "transforms/ntt/memory.h"
#include "transforms/ntt/recombine.h"
#include "words/truncation.h"
#include "words/words.h"

namespace vandrelith {
namespace {

// Called only after a product has passed its check, so a failed one leaves out and length as they
// were. The file gets all count words, leading zeros included.
void write_result(const u32* words, u64 count, const SwapFileSet& out, u64* length) {
  swap_set_write_prefix(&out, words, count);
  *length = words_significant(words, count);
}

}  // namespace

bool ntt_square_swap(AllocationHeap* heap, const SwapFileSet& x, u64 a, const SwapFileSet& out,
                     u64* length, u64 skip, const TwiddleTables* tables, u32 levels) {
  const Truncation cut = truncate_lengths(a, a, skip);
  const NttParams params = ntt_square_params_lookup(2 * cut.a);
  const u64 count = 2 * a - skip;  // never less than the words kept of x
  // One array serves operand and result, since the core reads it in its first pass and writes it
  // in its last. With a = 1000 and skip = 500 it has 1500 words.
  const ScratchArray<u32> words(heap, count);
  swap_set_read_range(&x, cut.a_dropped, words, cut.a);
  if (!ntt_square_core(heap, words, cut.a, words, cut.skip, tables, params, levels)) return false;
  write_result(words, count, out, length);
  return true;
}

// A result that is longer than the operand is put together inside the array instead.
bool ntt_square_swap_small(AllocationHeap* heap, const SwapFileSet& x, u64 a,
                           const SwapFileSet& out, u64* length, u64 skip,
                           const TwiddleTables* tables, u32 levels) {
  // With a = 1000 and 16 spare words, a skip of 984 gives 1016 result words and takes the full
  // form; a skip of 983 gives 1017 and is built in the transform's array.
  if (skip + ntt_square_spare_words >= a) {
    return ntt_square_swap(heap, x, a, out, length, skip, tables, levels);
  }
  const NttParams params = ntt_square_params_lookup(2 * a);
  const ScratchArray<u32> words(heap, params.array_words());
  const ScratchArray<u32> operand(heap, a);
  const NttWorkspace work(heap, params, levels, pointwise_plan_square(tables, params.n()));
  const NttArray array = params.array(words);
  const usize chunk = params.chunk();

  swap_set_read_prefix(&x, operand, a);
  ntt_transform_square({operand, usize(a), chunk}, array, work);
  ntt_inverse_parallel(array, work.transform_scratch, work.depth);
  // True means a failed check here, the reverse of ntt_square_core. All 2a words are built, and
  // the skipped ones are passed over only in the write below.
  if (ntt_recombine_to(array, words, 2 * a, chunk)) return false;
  write_result(words.data + skip, 2 * a - skip, out, length);
  return true;
}

bool ntt_mul_swap(AllocationHeap* heap, const SwapFileSet& x, u64 a, const SwapFileSet& y, u64 b,
                  const SwapFileSet& out, u64* length, u64 skip, const TwiddleTables* tables,
                  u32 levels) {
  const Truncation cut = truncate_lengths(a, b, skip);
  const NttParams params = ntt_params_lookup(cut.a + cut.b);
  // The kept words of y lie right behind those of x, and the product then covers both.
  const ScratchArray<u32> words(heap, cut.a + cut.b);
  u32* const y_words = words.data + cut.a;
  swap_set_read_range(&x, cut.a_dropped, words, cut.a);
  swap_set_read_range(&y, cut.b_dropped, y_words, cut.b);
  if (!ntt_mul_core(heap, words, cut.a, y_words, cut.b, words, cut.skip, tables, params, levels)) {
    return false;
  }
  write_result(words, a + b - skip, out, length);
  return true;
}

bool ntt_mul_swap_small(AllocationHeap* heap, const SwapFileSet& x, u64 a, const SwapFileSet& y,
                        u64 b, const SwapFileSet& out, u64* length, u64 skip,
                        const TwiddleTables* tables, u32 levels) {
  const Truncation cut = truncate_lengths(a, b, skip);
  // The folded product takes two operands of half the capacity, so the longer one sets the size:
  // 700 and 300 words need a capacity of at least 1400.
  const NttParams params = ntt_params_lookup(2 * std::max(cut.a, cut.b));
  const FoldedLayout layout = folded_layout(params);
  const ScratchArray<u32> buffer(heap, layout.buffer_words);

  const auto read_padded = [&](const SwapFileSet& set, u64 first, u64 count, u32* words) {
    swap_set_read_range(&set, first, words, count);
    // ntt_mul_folded reads operand_words words of each operand, so the rest must be zeroed.
    std::fill(words + count, words + layout.operand_words, 0);
  };
  read_padded(x, cut.a_dropped, cut.a, buffer);
  read_padded(y, cut.b_dropped, cut.b, buffer.data + layout.y);
  if (!ntt_mul_folded(heap, buffer, params, tables, levels)) return false;
  // The product fills twice operand_words; the window starts cut.skip words in, and the words
  // above it are zero because of the padding.
  write_result(buffer.data + layout.product + cut.skip, a + b - skip, out, length);
  return true;
}

}  // namespace vandrelith
