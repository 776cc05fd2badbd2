// Spreading the columns and the rows of a four-step over threads, by halving.
//
// The halves have different elements and different scratch, so they share nothing, and the words
// that come out depend neither on the depth nor on timing.

#pragma once

#include "runtime/fork_join.h"
#include "transforms/ntt/radix.h"

namespace vandrelith {

// The right to halve some work `depth` more times, with scratch for each of the 2^depth threads.
struct NttThreads {
  u32* scratch;
  usize words_each;
  u32 depth;
};

// Runs lower(half) on a new thread and upper(the other half) on this one. threads.depth > 0.
template <class Lower, class Upper>
void ntt_fork(const NttThreads& threads, const Lower& lower, const Upper& upper) {
  const NttThreads first{threads.scratch, threads.words_each, threads.depth - 1};
  NttThreads second = first;
  second.scratch += first.words_each << first.depth;
  fork_join([&] { lower(first); }, [&] { upper(second); });
}

// Whether ntt_rows_parallel would transform the 2^k rows on the calling thread, one after the
// other, for want of a row long enough to be worth more threads.
bool ntt_rows_stay_serial(const NttArray& array, u32 k, u32 depth);

// Transforms the 2^k rows of the array, each with this offset. k = 0 is the whole array.
template <NttDirection direction>
void ntt_rows_parallel(const NttArray& array, u32 k, usize offset, const NttThreads& threads);

}  // namespace vandrelith
