// Without threads, every split warns once and does both halves itself, and the digits are the
// same. The run is a child process, so the counts live in memory that the child shares.

#include <sys/mman.h>

#include <atomic>

#include "../sweep.h"
#include "platform/thread.h"

namespace {

struct ThreadCounts {
  std::atomic<int> asked;
  std::atomic<int> refused;
};

ThreadCounts* const counts = [] {
  void* const shared = mmap(nullptr, sizeof(ThreadCounts), PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  return new (shared) ThreadCounts{};
}();

// Refuses the threads from the second on, so that one lent thread is lent again and again.
bool refuse_threads = false;

}  // namespace

extern "C" {
vandrelith::platform::Thread* __real__ZN10vandrelith8platform12thread_startEPFjPvES1_(
    vandrelith::u32 (*routine)(void*), void* argument);

vandrelith::platform::Thread* __wrap__ZN10vandrelith8platform12thread_startEPFjPvES1_(
    vandrelith::u32 (*routine)(void*), void* argument) {
  ++counts->asked;
  if (refuse_threads && counts->asked > 1) {
    ++counts->refused;
    return nullptr;
  }
  return __real__ZN10vandrelith8platform12thread_startEPFjPvES1_(routine, argument);
}
}

namespace vandrelith {
namespace {

usize occurrences(const std::string& text, std::string_view part) {
  usize count = 0;
  for (usize at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(Unthreaded, EverySplitWarnsOnceAndTheDigitsStay) {
  for (const char* name : {"pi_chudnovsky", "catalan_lupas", "e_exp1"}) {
    SCOPED_TRACE(name);
    for (const ComputationMode mode : {ComputationMode::ram_only, ComputationMode::basic_swap}) {
      counts->asked = 0;
      counts->refused = 0;
      refuse_threads = true;
      const SweptResult result = expect_reference_run(swept_algorithm(name), {100'000, 3, mode});
      refuse_threads = false;
      EXPECT_GT(counts->refused, 10);
      EXPECT_EQ(occurrences(result.screen, "Warning: Unable to create thread.\n"),
                usize(counts->refused));
    }
  }
}

}  // namespace
}  // namespace vandrelith
