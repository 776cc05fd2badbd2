// What the benchmarks and the tuner share: operands, timing, and the tables they print.

#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace vandrelith::bench {

using Words = std::vector<u32>;

// n random words, the top one not zero. The same seed gives the same words.
Words random_words(usize n, u32 seed);

double seconds_since(std::chrono::steady_clock::time_point start);

// The processor time of all threads of the process so far.
double process_seconds();

// The fastest call among batches of calls, each as many as take a millisecond, so that the clock's
// grain is lost; the fastest is the one that the rest of the machine disturbed least.
struct FastestCall {
  u64 calls = 1;
  double best = 1e300;

  // Times one batch, after finding how many calls it needs, and returns its seconds.
  template <class Call>
  double batch(Call&& call) {
    for (;;) {
      const auto start = std::chrono::steady_clock::now();
      for (u64 i = 0; i < calls; ++i) call();
      const double seconds = seconds_since(start);
      if (seconds < 1e-3 && best == 1e300) {
        calls *= 2;
        continue;
      }
      best = std::min(best, seconds / double(calls));
      return seconds;
    }
  }
};

// The seconds of one call: the fastest of at least `min_batches` batches, and of more while all
// of them together took under `budget` seconds.
template <class Call>
double seconds_per_call(Call&& call, double budget = 0.5, int min_batches = 3) {
  FastestCall fastest;
  double total = 0;
  for (int batches = 0; batches < min_batches || total < budget; ++batches) {
    total += fastest.batch(call);
  }
  return fastest.best;
}

// The same for two calls, a batch of each in turn, so that both meet the same moments of a machine
// whose speed drifts.
template <class First, class Second>
std::pair<double, double> seconds_per_call_in_turns(First&& first, Second&& second,
                                                    double budget = 1, int min_batches = 3) {
  FastestCall first_fastest, second_fastest;
  double total = 0;
  for (int batches = 0; batches < min_batches || total < budget; ++batches) {
    total += first_fastest.batch(first) + second_fastest.batch(second);
  }
  return {first_fastest.best, second_fastest.best};
}

// "12.3 us", "456 ms", "7.89 s": three significant digits.
std::string format_time(double seconds);

// What the figures were measured on: processor, compiler, date, and how busy the machine was.
void print_machine();
std::string load_average();

// Columns of text, each as wide as its widest cell.
struct TextTable {
  std::vector<std::vector<std::string>> rows;  // the first is the heading

  void add(std::vector<std::string> row) { rows.push_back(std::move(row)); }
  void print() const;
};

// While it lives, what the process prints goes to the end of the file instead of the screen: the
// computations report their progress as they go, and the table is what the bench shows.
struct ScreenToFile {
  int saved;
  explicit ScreenToFile(const char* path);
  ScreenToFile(const ScreenToFile&) = delete;
  ~ScreenToFile();
};

// "1.23", for ratios.
std::string format_ratio(double x);

}  // namespace vandrelith::bench
