// NTT products from swap files to swap files. Each operand is read once and the result is written
// once; the transform itself runs in the heap. The _small forms take longer and need less of it
// (see transforms/ntt/memory.h).
//
// `out` has been created with room for the words from `skip` up (see truncation.h), and `length`
// receives their number without leading zeros. The products are those of the heap's NTT, so the
// words kept are never above the true words and at most 4 units below them (ntt_mul.h). All return
// false, and write neither, if the product failed its check.

#pragma once

#include "runtime/swap_files.h"
#include "transforms/fft/twiddles.h"

namespace vandrelith {

[[nodiscard]] bool ntt_square_swap(AllocationHeap* heap, const SwapFileSet& x, u64 a,
                                   const SwapFileSet& out, u64* length, u64 skip,
                                   const TwiddleTables* tables, u32 levels);
[[nodiscard]] bool ntt_square_swap_small(AllocationHeap* heap, const SwapFileSet& x, u64 a,
                                         const SwapFileSet& out, u64* length, u64 skip,
                                         const TwiddleTables* tables, u32 levels);

[[nodiscard]] bool ntt_mul_swap(AllocationHeap* heap, const SwapFileSet& x, u64 a,
                                const SwapFileSet& y, u64 b, const SwapFileSet& out, u64* length,
                                u64 skip, const TwiddleTables* tables, u32 levels);
[[nodiscard]] bool ntt_mul_swap_small(AllocationHeap* heap, const SwapFileSet& x, u64 a,
                                      const SwapFileSet& y, u64 b, const SwapFileSet& out,
                                      u64* length, u64 skip, const TwiddleTables* tables,
                                      u32 levels);

}  // namespace vandrelith
