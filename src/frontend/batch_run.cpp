// The batch benchmark's runs and Benchmarks.txt. Each size's line reaches the disk as soon as the
// size is done, so a batch that is stopped keeps what it finished.

#include <algorithm>
#include <string>

#include "frontend/batch.h"
#include "frontend/pi_benchmark.h"
#include "frontend/run.h"
#include "platform/build.h"
#include "runtime/console.h"
#include "runtime/output_file.h"
#include "runtime/timing.h"

namespace vandrelith {
namespace {

// Times the sizes from start to end in series order and keeps the best time of each. run_batch
// opens the file and writes its header, then for each size repeats run_trial until a limit is
// reached and passes the totals to report_batch_size, which prints a summary and appends one line
// to the file. Checked digits are compared after every trial, not just once per size.
constexpr std::string_view rule =
    "================================================================\n\n";

void write_benchmark_header(OutputFile* file, const BatchSettings& settings) {
  output_file_write(file, std::string("Program Version:\t") + version_text + "\r\n");
  output_file_write(file, "Processor(s):   \t" + brand_text(record_brand()) + "\r\n");
  output_file_write(file, "CPU Frequency:  \t" + std::to_string(measure_cpu_frequency()) + "\r\n");
  // Written as a count, not as k: k = 0 gives 1 and k = 4 gives 16.
  output_file_write(file, "Thread(s):      \t" + std::to_string(u64{1} << settings.k) + "\r\n\r\n");
  output_file_write(file, "Digits\tBest Time\r\n\r\n");
}

double run_trial(const SeriesSize& size, u32 k) {
  const double seconds = run_pi_benchmark_once(size.digits, k);
  // The check reads the digit file, so it has to follow the run; the returned seconds were already
  // fixed before it.
  if (size.expected != no_reference_digits) check_pi_digits(size.expected);
  return seconds;
}

void report_batch_size(OutputFile* file, u64 digits, u64 trials, double total, double best) {
  print(rule);
  print(format_grouped(digits) + " digit benchmark done\n");
  print("Total Trials: " + format_grouped(trials) + "\n");
  print("Total Time: " + format_g(total) + "\n");
  print("Best Time : " + format_g(best) + "\n\n");
  print(rule);
  // The file gets plain digits and a time cut, not rounded, to milliseconds: 12.3456 s is written
  // as 12.345, while the console shows it in %g form.
  output_file_write(file, "   " + std::to_string(digits) + "\t" + record_time(best) + "\r\n");
  output_file_flush(file);
}

}  // namespace

void run_batch(const BatchSettings& settings) {
  AllocationHeap heap;
  heap_create(nullptr, &heap, 1024);
  OutputFile file;
  output_file_open(&heap, &file, u"Benchmarks.txt");
  write_benchmark_header(&file, settings);

  // Dense sizes carry no reference digits at all, so the notice below is kept for the other two
  // series, where only the larger sizes lack them.
  const bool series_is_checked = settings.type != BatchType::dense;
  bool started = false;
  for (const SeriesSize& size : batch_series(settings.type, settings.k)) {
    // Once set, the flag stays set, so sizes before the start are skipped. The match is exact: a
    // start outside the series would run nothing.
    started = started || size.digits == settings.start;
    if (!started) continue;
    if (series_is_checked && size.expected == no_reference_digits) {
      print("There are no reference digits for " + format_grouped(size.digits) +
            " digits: its digits are not checked.\n\n");
    }
    double total = run_trial(size, settings.k);
    double best = total;
    u64 trials = 1;
    // The time limit is tested between trials and does not interrupt one. With 3 iterations and 10
    // seconds, trials of 6 s stop after the second, at a total of 12 s.
    while (trials < settings.max_iterations && total < double(settings.stop_seconds)) {
      const double seconds = run_trial(size, settings.k);
      ++trials;
      total += seconds;
      best = std::min(best, seconds);
    }
    report_batch_size(&file, size.digits, trials, total, best);
    if (size.digits == settings.end) break;
  }
  // The file was opened on this heap, so it is closed before the heap goes.
  output_file_close(&file);
  heap_destroy(&heap);
}

}  // namespace vandrelith
