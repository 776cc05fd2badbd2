// Both workers of the stress test through a whole cycle at once, on heaps so small that every step
// is sized far below 1,048,576 digits: short enough for the sanitizers to watch all seven steps,
// which the program's own test of a cycle, at the smallest limit the menu takes, is not. (Under
// ThreadSanitizer it would take minutes; the program's test of two workers at once runs there.)

#include <regex>
#include <sstream>
#include <vector>

#include "bignum/error_count.h"
#include "bignum/multiply.h"
#include "frontend/settings.h"
#include "frontend/stress_test.h"
#include "platform/build.h"
#include "runtime/fork_join.h"
#include "support/harness.h"
#include "transforms/fft/twiddles.h"

namespace vandrelith {
namespace {

constexpr u64 cycle = 7;

u32 run_cycle(void* argument) {
  const StressWorker& worker = *static_cast<StressWorker*>(argument);
  for (u64 t = 1; t <= cycle; ++t) run_stress_test_number(worker, t);
  return 0;
}

// What the worker printed, without its name.
std::vector<std::string> lines_of(const std::string& screen, u32 n) {
  const std::string name = "Thread " + std::to_string(n) + ": ";
  std::vector<std::string> lines;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(name)) lines.push_back(line.substr(name.size()));
  }
  return lines;
}

TEST(StressWorkers, BothPassAWholeCycleAtOnceOnSmallHeaps) {
  if (!is_64_bit) GTEST_SKIP() << "too long under emulation";
  constexpr u64 budget = u64{5} << 20;  // 3 MiB to size the steps in
  TestHeap first_heap(budget), second_heap(budget);
  ecc_error_count = ecc_disabled;  // as in the test: a product that fails its check is fatal
  const u32 levels = thread_levels;
  thread_levels = default_threading_mode();
  twiddles_init(twiddles_max_words);
  const std::string screen = output_of([&] {
    StressWorker first = start_stress_worker(first_heap, budget, 1);
    StressWorker second = start_stress_worker(second_heap, budget, 0);
    LentThread* const thread = start_thread(run_cycle, &second);
    run_cycle(&first);
    if (thread != nullptr) join_thread(thread);
  });
  twiddles_free();
  thread_levels = levels;
  ecc_error_count = 0;

  const char* const constants[] = {"Pi",      "e",       "Log(2)",          "Zeta(3)",
                                   "Log(10)", "Catalan", "Euler's Constant"};
  const std::regex computing(R"(Computing ([0-9,]+) digits of (.*) using .*\.\.\.)");
  for (const u32 n : {0u, 1u}) {
    SCOPED_TRACE(n);
    // Per step: Computing, Done, Computing, Done, and the report.
    const std::vector<std::string> lines = lines_of(screen, n);
    ASSERT_EQ(lines.size(), 5 * cycle) << screen;
    for (u64 t = 1; t <= cycle; ++t) {
      std::smatch a, b;
      ASSERT_TRUE(std::regex_match(lines[5 * t - 5], a, computing)) << lines[5 * t - 5];
      ASSERT_TRUE(std::regex_match(lines[5 * t - 3], b, computing)) << lines[5 * t - 3];
      EXPECT_EQ(a[2], constants[(t - 1 + n) % cycle]);
      EXPECT_EQ(b[2], a[2]);
      EXPECT_EQ(b[1], a[1]);
      std::string digits = a[1];
      std::erase(digits, ',');
      EXPECT_LT(std::stoull(digits), u64{1} << 20);
      EXPECT_TRUE(lines[5 * t - 1].starts_with("Test " + std::to_string(t) + " passed."))
          << lines[5 * t - 1];
    }
  }
}

}  // namespace
}  // namespace vandrelith
