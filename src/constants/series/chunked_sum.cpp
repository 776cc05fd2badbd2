// The status lines of a chunked sum: its term count, and the share of the terms done.

#include "constants/series/chunked_sum.h"

#include "bignum/progress.h"
#include "runtime/console.h"

namespace vandrelith {

void print_term_count(std::string_view heading, u64 terms) {
  print(heading);
  print_grouped(terms);
  print(" terms\n");
}

void print_summing(u64 done, u64 terms) {
  progress_push_percent(done, terms);
  progress_print("Summing...  ");
  while (progress_line.length != 0) progress_pop_char();
}

}  // namespace vandrelith
