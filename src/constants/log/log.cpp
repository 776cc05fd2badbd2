// The compute functions of the four Machin-like formulas: heading, formula, sum and time label.

#include "constants/log/log.h"

#include <cstdlib>
#include <string>

#include "constants/log/machin.h"
#include "runtime/console.h"
#include "runtime/timing.h"

namespace vandrelith {
namespace {

// Sums a Machin-like formula and, when asked to show its work, wraps the sum in a heading and a
// time. Each exported function picks a constant record and a mode, and compute_log does the rest:
// it prints the heading with the text from formula_text, starts the clock, calls machin_sum and
// prints the label and the elapsed seconds. The records are constexpr, so calls share no changing
// state here.
struct Logarithm {
  const char* name;
  MachinFormula formula;
  const char* time_label;
};

constexpr Logarithm log2_first = {"Log(2)", log2_machin1, "\nCompute Log(2) Time: "};
constexpr Logarithm log2_second = {"Log(2)", log2_machin2, "\nLog(2) Time: "};
constexpr Logarithm log10_first = {"Log(10)", log10_machin1, "\nCompute Log(10) Time: "};
constexpr Logarithm log10_second = {"Log(10)", log10_machin2, "\nLog(10) Time: "};

// "18*ArcCoth(26) - 2*ArcCoth(4801) + ..."
std::string formula_text(MachinFormula formula) {
  std::string text;
  for (const auto& [coefficient, x] : formula) {
    // The sign goes into the separator and std::abs drops it from the number, so -2 after a first
    // term reads " - 2". The first term gets no separator, so its coefficient must be positive or
    // the text would lose its sign.
    if (!text.empty()) text += coefficient < 0 ? " - " : " + ";
    text += std::to_string(std::abs(coefficient)) + "*ArcCoth(" + std::to_string(x) + ")";
  }
  return text;
}

BigFloat compute_log(AllocationHeap* heap, const Logarithm& log, u64 words, u32 k,
                     ComputationMode mode, bool show) {
  if (show) {
    print(std::string("Computing: ") + log.name + "\n\nAlgorithm: " + log.name + " = \n" +
          formula_text(log.formula) + "\n\n");
  }
  // The clock starts after the heading, so the time covers the sum alone.
  const i64 start = start_timer();
  const BigFloat sum = machin_sum(heap, log.formula, words, k, mode, show);
  if (show) {
    print(log.time_label);
    print_seconds(elapsed_seconds(start));
  }
  return sum;
}

}  // namespace

void log2_machin1_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print) {
  *out = compute_log(heap, log2_first, words, k, ComputationMode::ram_only, print);
}

// Alone among the swapping forms here it takes a print flag, so a caller can have Log(2) computed
// with swapping but without the heading and time.
void log2_machin1_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print) {
  *out = compute_log(heap, log2_first, words, k, ComputationMode::basic_swap, print);
}

void log2_machin2_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print) {
  *out = compute_log(heap, log2_second, words, k, ComputationMode::ram_only, print);
}

void log2_machin2_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k) {
  *out = compute_log(heap, log2_second, words, k, ComputationMode::basic_swap, true);
}

void log10_machin1_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print) {
  *out = compute_log(heap, log10_first, words, k, ComputationMode::ram_only, print);
}

void log10_machin1_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k) {
  *out = compute_log(heap, log10_first, words, k, ComputationMode::basic_swap, true);
}

void log10_machin2_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print) {
  *out = compute_log(heap, log10_second, words, k, ComputationMode::ram_only, print);
}

void log10_machin2_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k) {
  *out = compute_log(heap, log10_second, words, k, ComputationMode::basic_swap, true);
}

}  // namespace vandrelith
