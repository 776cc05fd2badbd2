// The headings and the closing time line that every series computation prints.

#include "constants/series/series_run.h"

#include <string>

#include "runtime/console.h"

namespace vandrelith {

void print_computing(std::string_view constant, std::string_view algorithm) {
  print(std::string("Computing: ")
            .append(constant)
            .append("\n\nAlgorithm: ")
            .append(algorithm)
            .append("\n\n"));
}

void print_finalizing() {
  progress_clear();
  print("Finalizing...");
}

void series_run_end(std::string_view label, i64 start, bool show) {
  if (!show) return;
  progress_print_time();
  print(label);
  print_seconds(elapsed_seconds(start));
}

}  // namespace vandrelith
