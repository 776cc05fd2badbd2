// Which parts of a threaded transform are worth a thread: a set of rows by the words of one row
// times its levels, however many rows it has; a range of fused columns by its columns times the
// element size. Every split starts one thread, so the count of started threads shows the rule, and
// the words must not depend on it.

#include <atomic>

#include "../ntt_reference.h"
#include "runtime/fork_join.h"
#include "support/harness.h"
#include "transforms/ntt/transform.h"

namespace {

std::atomic<int> threads_started{0};

}  // namespace

extern "C" {
vandrelith::LentThread* __real__ZN10vandrelith12start_threadEPFjPvES0_(
    vandrelith::u32 (*routine)(void*), void* argument);

vandrelith::LentThread* __wrap__ZN10vandrelith12start_threadEPFjPvES0_(
    vandrelith::u32 (*routine)(void*), void* argument) {
  ++threads_started;
  return __real__ZN10vandrelith12start_threadEPFjPvES0_(routine, argument);
}
}

namespace vandrelith {
namespace {

// The threads that the fused forward transform of an operand filling the array starts, with the
// words checked against depth 0.
int forward_threads(usize n, u32 log2_length, u32 depth = 3) {
  const usize chunk = n / 2 - 1;
  const Words operand = make_operand(chunk << log2_length, Pattern::random, 7);
  const NttSource source{operand.data(), operand.size(), chunk};
  TestArray serial(n, log2_length), threaded(n, log2_length, depth);
  ntt_forward_from_words_parallel(source, serial.array, serial.scratch, 0);
  threads_started = 0;
  ntt_forward_from_words_parallel(source, threaded.array, threaded.scratch, depth);
  const int started = threads_started;
  EXPECT_EQ(threaded.storage.words(), serial.storage.words());
  return started;
}

TEST(NttThreads, SplitRowsByTheWorkOfOneRow) {
  // 2^9 elements of 64 words: 32 columns of 16, then 16 rows of 32. One row is 5 levels of
  // 32 * 64 words, 10,240 in all, and the 32 columns have 2,048 words an element: neither splits.
  EXPECT_EQ(forward_threads(64, 9), 0);
}

TEST(NttThreads, SplitFusedColumnsByTheirElements) {
  // 2^10 elements: 32 columns of 32, then 32 rows of 32. At 128 words the columns have 4,096 words
  // an element, which splits them once (16 would have 2,048), and a row is 5 levels of 32 * 128
  // words, 20,480, which stays on one thread. At 2048 words the columns split three times, the
  // depth there is, and a row's 327,680 words take all three levels too: 7 + 7 threads.
  EXPECT_EQ(forward_threads(128, 10), 1);
  EXPECT_EQ(forward_threads(2048, 10), 14);
}

TEST(NttThreads, GiveRowsNoMoreDepthThanTheyHaveLevels) {
  // 2^10 elements of 7816 words: 32 columns of 32, then 32 rows of 32. The columns split five
  // times, down to one column a thread. Depth 6 halves the rows five times too, and stops there:
  // with one level left, each row would split once more as a four-step of its own, whose 8 columns
  // of 4 have 250,112 words.
  EXPECT_EQ(forward_threads(7816, 10, 6), 31 + 31);
}

}  // namespace
}  // namespace vandrelith
