// The batch benchmark's settings screen and its pickers.

#include <algorithm>
#include <string>

#include "frontend/batch.h"
#include "frontend/benchmark_sizes.h"
#include "frontend/pi_benchmark.h"
#include "frontend/settings.h"
#include "runtime/console.h"

namespace vandrelith {
namespace {

// Builds a BatchSettings interactively and hands it to run_batch. batch_benchmark loops over the
// printed settings and an option number until option 0, and each option lets one helper or prompt
// change the record. The size pickers list what batch_series gives for the current type and k, and
// run_batch walks that same series, so a picked size is one the run can find. After either size is
// picked, the other is moved if needed, so that start stays at most end. Memory figures come from
// a scratch ComputeSettings, which each function that needs one initializes for k and destroys
// itself.
struct BatchTypeRow {
  const char* name;
  const char* picker_text;
  u64 start;
  u64 end;
};

// Indexed by the value of BatchType, so the rows must keep the enum's order. Each start and end
// has to be an exact member of its series, because run_batch begins at an equal size and not at
// the nearest: 10'000 is dense_size(24) and 50'000'000 is dense_size(54).
constexpr BatchTypeRow batch_types[] = {
    {"Standard Sizes (25m, 50m, 100m, etc...)",
     "   Standard Sizes: 25m, 50m, 100m, etc...\n\n"
     "       Standard benchmark sizes\n"
     "       Computed digits are verified against a known checksum.\n",
     25'000'000, 50'000'000},
    {"SuperPi Sizes (1M, 2M, 4M, etc...)",
     "   SuperPi Sizes: 1M, 2M, 4M, etc...\n\n"
     "       SuperPi-sized benchmarks\n"
     "       Computed digits are verified against a known checksum.\n",
     u64{1} << 20, u64{1} << 25},
    {"Dense (1m, 1.2m, 1.5m, 2m, 2.5m, etc...)",
     "   Dense: 1m, 1.2m, 1.5m, 2m, 2.5m, etc...\n\n"
     "       Dense benchmarks\n"
     "       No checksums are available to verify computations.\n"
     "       This option is mainly for obtaining performance graphs.\n",
     10'000, 50'000'000},
};

// Indices for dense_size that also serve as the option numbers on screen. 24 is 3 * 8 + 0, which
// gives 10 * 10^3; 83 is 10 * 8 + 3, which gives 20 * 10^10.
constexpr u32 first_dense = 24;  // 10,000
constexpr u32 last_dense = 83;   // 200,000,000,000

const BatchTypeRow& type_row(BatchType type) { return batch_types[u32(type)]; }

void print_batch_settings(const BatchSettings& settings) {
  // The memory line is for the ending size, the largest of the batch, with the heap margin added
  // on top of the estimate.
  ComputeSettings scratch;
  init_estimate_record(&scratch, settings.k);
  const u64 memory = benchmark_estimate(&scratch, settings.end) + run_heap_margin;
  destroy_settings(&scratch);

  print("Batch Benchmark Pi\n\n\nCurrent Settings: (select option # to change setting)\n\n\n");
  print(std::string("  1     Batch Type:   ") + type_row(settings.type).name + "\n\n");
  print("  2     Starting Size:    " + format_grouped(settings.start, 18) + "  decimal digits\n");
  print("  3     Ending Size:      " + format_grouped(settings.end, 18) + "  decimal digits\n\n");
  // k is the base-2 logarithm of the thread count: k = 3 shows 8 threads, and k = 0 is shown as
  // disabled.
  print("  4     Threading Mode:    " +
        (settings.k == 0 ? std::string("Multi-Threading Disabled")
                         : format_grouped(u64{1} << settings.k) + " threads") +
        "\n\n");
  print("  5     Max Iterations per size:        " + std::to_string(settings.max_iterations) +
        "\n");
  print("  6     Stop looping each size after:   " + std::to_string(settings.stop_seconds) +
        " seconds\n\n");
  print("        Memory Needed:      " + format_byte_size(memory) +
        "\n\n  0     Start Benchmarks!\n");
}

void select_batch_type(BatchSettings* settings) {
  print("What sizes would you like to benchmark?\n\n");
  for (u32 i = 0; i < std::size(batch_types); ++i) {
    print("  " + std::to_string(i + 1) + batch_types[i].picker_text + "\n");
  }
  print("\nEnter your choice:\n");
  // The picker counts from 1 and the enum from 0, so answer 2 becomes pow2.
  settings->type = BatchType(prompt_number<u32>("option = ", 1, 3) - 1);
  print("\n");
  // Both sizes are replaced along with the type, since a size of one series need not occur in
  // another.
  settings->start = type_row(settings->type).start;
  settings->end = type_row(settings->type).end;
}

// Lists the sizes of the current series with their memory and returns the one chosen.
u64 pick_size(const BatchSettings& settings) {
  ComputeSettings scratch;
  init_estimate_record(&scratch, settings.k);
  const std::vector<SeriesSize> series = batch_series(settings.type, settings.k);
  for (const SeriesSize& size : series) {
    print(format_grouped(size.option, 3) + format_grouped(size.digits, 23) + std::string(12, ' ') +
          format_byte_size(benchmark_estimate(&scratch, size.digits) + run_heap_margin) + "\n");
  }
  destroy_settings(&scratch);
  print("\n\n");
  // Option numbers start at 1, 20 or 24 depending on the series but rise by one per row, so the
  // distance from the first is the index. In the power-of-two series, option 25 is series[5], or
  // 2^25. At least one size has to fit, as front and back need an element.
  const u32 first = series.front().option;
  const u32 option = prompt_number<u32>("option = ", first, series.back().option);
  print("\n");
  return series[option - first].digits;
}

}  // namespace

// Eight steps make a decade: i = 27 takes steps[3] = 20 and three factors of ten, giving 20,000.
// The result fits 64 bits up to i = 146, far above last_dense.
u64 dense_size(u32 i) {
  constexpr u64 steps[] = {10, 12, 15, 20, 25, 40, 50, 75};
  u64 size = steps[i % 8];
  for (u32 decade = 0; decade < i / 8; ++decade) size *= 10;
  return size;
}

std::vector<SeriesSize> batch_series(BatchType type, u32 k) {
  std::vector<SeriesSize> series;
  if (type == BatchType::standard) {
    u32 option = 1;
    for (const BenchmarkSize& size : standard_sizes()) {
      series.push_back({option++, size.digits, size.expected});
    }
  } else if (type == BatchType::pow2) {
    for (u32 j = first_pow2; j <= last_pow2; ++j) {
      series.push_back({j, u64{1} << j, pow2_expected(j)});
    }
  } else {
    for (u32 i = first_dense; i <= last_dense; ++i) {
      series.push_back({i, dense_size(i), no_reference_digits});
    }
  }
  ComputeSettings scratch;
  init_estimate_record(&scratch, k);
  // Cuts the series at the first size that does not fit instead of filtering it, so the rest stays
  // a gapless prefix. pick_size relies on this when it turns an option into an index. The estimate
  // depends on k, so the cut can differ between threading modes; in a 64-bit program every size
  // passes.
  usize fitting = 0;
  while (fitting < series.size() &&
         benchmark_fits(benchmark_estimate(&scratch, series[fitting].digits))) {
    ++fitting;
  }
  destroy_settings(&scratch);
  series.resize(fitting);
  return series;
}

void batch_benchmark() {
  // The zeros are placeholders that the type's row fills in next. By default a size gets up to 3
  // trials and no new one after 10 seconds.
  BatchSettings settings = {BatchType::standard, 0, 0, default_threading_mode(), 3, 10};
  settings.start = type_row(settings.type).start;
  settings.end = type_row(settings.type).end;
  for (;;) {
    print_batch_settings(settings);
    print("\n\n\n");
    const u32 option = prompt_number<u32>("option = ", 0, 6);
    print("\n");
    if (option == 0) break;
    if (option == 1) select_batch_type(&settings);
    if (option == 2) {
      settings.start = pick_size(settings);
      // Picking a start of 100m while the end is 50m raises the end to 100m; option 3 lowers the
      // start in the same way.
      settings.end = std::max(settings.end, settings.start);
    }
    if (option == 3) {
      settings.end = pick_size(settings);
      settings.start = std::min(settings.start, settings.end);
    }
    if (option == 4) settings.k = select_threading_mode();
    if (option == 5) {
      // The minimum of 1 matches run_batch, which runs the first trial of a size before it looks
      // at any limit.
      settings.max_iterations = prompt_number<u64>("Iterations = ", 1);
      print("\n");
    }
    if (option == 6) {
      // An entry of 0 means one trial per size, because the total time is then never below the
      // limit.
      settings.stop_seconds = prompt_number<u64>("Seconds = ");
      print("\n");
    }
  }
  run_batch(settings);
}

}  // namespace vandrelith
