// The Benchmark Pi menu: single- or multi-threaded, then a size from the rows that fit this
// program, each with the memory its run reserves.

#include "frontend/benchmark_menu.h"

#include <string>

#include "frontend/benchmark_sizes.h"
#include "frontend/pi_benchmark.h"
#include "frontend/settings.h"
#include "runtime/console.h"

namespace vandrelith {
namespace {

// "  1 M", " 16 K", "128 G": the mantissa for j mod 10 and the unit for j div 10.
std::string pow2_label(u32 j) {
  constexpr const char* mantissas[] = {"  1", "  2", "  4", "  8", " 16",
                                       " 32", " 64", "128", "256", "512"};
  constexpr const char* units[] = {" ", "K", "M", "G", "T"};
  return std::string(mantissas[j % 10]) + " " + units[j / 10];
}

std::string memory_column(ComputeSettings* scratch, u64 digits) {
  return format_byte_size(benchmark_estimate(scratch, digits) + run_heap_margin);
}

// The standard rows that fit this program; returns how many.
u32 list_standard_sizes(ComputeSettings* scratch) {
  print("Option      Decimal Digits      Approx. Memory Needed\n\n");
  u32 rows = 0;
  for (const BenchmarkSize& size : standard_sizes()) {
    if (!benchmark_fits(benchmark_estimate(scratch, size.digits))) break;
    ++rows;
    print(format_grouped(rows, 3) + format_grouped(size.digits, 23) + std::string(12, ' ') +
          memory_column(scratch, size.digits) + "\n");
  }
  return rows;
}

// The powers of two that fit this program; returns the last j.
u32 list_pow2_sizes(ComputeSettings* scratch) {
  print("Option    Decimal Digits             Approx. Memory Needed\n\n");
  u32 last = first_pow2;
  for (u32 j = first_pow2; j <= last_pow2; ++j) {
    const u64 digits = u64{1} << j;
    if (!benchmark_fits(benchmark_estimate(scratch, digits))) break;
    last = j;
    print(format_grouped(j, 3) + "    " + pow2_label(j) + "   - " + format_grouped(digits, 17) +
          std::string(12, ' ') + memory_column(scratch, digits) + "\n");
  }
  return last;
}

}  // namespace

void benchmark_menu() {
  print("Benchmark Pi:\n\n");
  u32 k = default_threading_mode();
  if (k > 0) {
    print("Select a Benchmark Type:\n\n  0     Single-Threaded\n  1     Multi-Threaded\n\n");
    if (prompt_number<u32>("option = ", 0, 1) == 0) k = 0;
    print("\n\n");
  }

  print("Select a Benchmark Size:\n\n");
  ComputeSettings scratch;
  init_estimate_record(&scratch, k);
  const u32 rows = list_standard_sizes(&scratch);
  print("\n  0     I prefer SuperPi sizes... (1M, 2M, 4M...)\n\n\n");
  const u32 choice = prompt_number<u32>("option = ", 0, rows);
  print("\n");

  u64 digits, expected;
  if (choice > 0) {
    digits = standard_sizes()[choice - 1].digits;
    expected = standard_sizes()[choice - 1].expected;
  } else {
    const u32 last = list_pow2_sizes(&scratch);
    print("\n\n");
    const u32 j = prompt_number<u32>("option = ", first_pow2, last);
    print("\n");
    digits = u64{1} << j;
    expected = pow2_expected(j);
  }
  destroy_settings(&scratch);
  run_validated_benchmark(digits, k, expected);
}

}  // namespace vandrelith
