// Over the terms from 2 on, the series of exp(1) is P / Q = e - 2, and that of exp(-1), whose first
// two terms cancel, is P / Q = 1 / e. Either way one division ends the computation.

#include "constants/e/e.h"

#include <algorithm>
#include <cassert>

#include "bignum/newton.h"
#include "bignum/progress.h"
#include "constants/driver.h"
#include "constants/e/exp_sum.h"
#include "constants/estimate.h"
#include "constants/series/factorial.h"
#include "runtime/console.h"
#include "runtime/timing.h"

namespace vandrelith {
namespace {

constexpr std::string_view title = "e = 2.71828...";
constexpr DriverRow exp1_row = {title, "e", "exp(1)", Cutting::primary};
constexpr DriverRow exp_minus1_row = {title, "e", "exp(-1)", Cutting::secondary};

constexpr std::string_view multiplying = "Multiplying...  \t";

// What every step of one computation needs. The precision p is in words, and each entry point sets
// it two words above what was asked for, so that rounding in the last places stays below the
// result.
struct Job {
  AllocationHeap* heap;
  u64 p;
  u32 k;
  ComputationMode mode;
  bool print;
};

ExpFloats sum_series(const Job& job, const ExpForm& form) {
  const u64 terms = exp_term_count(job.p);
  if (job.print) print("Summing Series:  " + format_grouped(terms) + " terms\n");
  // The count is also the upper end of the range: exp_sum covers the terms (1, terms], so that the
  // first one summed is 1/2!.
  return exp_sum(job.heap, form, terms, job.p, job.k, job.mode, job.print);
}

// divisor = dividend / divisor, where both are among `all`.
void divide(const Job& job, ExpFloats* all, BigFloat* dividend, BigFloat* divisor,
            std::string_view caption = multiplying) {
  // The divisor is overwritten by its reciprocal and then by the quotient, while the dividend
  // keeps its value. Compaction may move the blocks, which is why both must point into `all`: they
  // then see the new places.
  if (job.mode == ComputationMode::ram_only) {
    bigfloat_reciprocal_inplace(job.heap, divisor, job.p, job.k, job.print);
    bigfloat_compact(&all->p[0], &all->p[1], &all->q);
  } else {
    bigfloat_reciprocal_inplace_swap(job.heap, divisor, job.p, job.k, job.print);
    // In the swapping modes the reciprocal goes to disk before the product, instead of being
    // compacted in RAM.
    bigfloat_swap_out(divisor);
  }
  if (job.print) {
    progress_clear();
    // The figure shown is for the working precision, with its two extra words, and not for the
    // digits asked for.
    const u64 digits = 1 + u64(decimal_digits_per_word * double(job.p));
    print(std::string(caption) + "( " + format_grouped(digits) + " )");
  }
  bigfloat_mul_inplace(job.heap, divisor, dividend, job.p, job.k);
}

// Consumes Q and the first P.
BigFloat finish_exp1(const Job& job, ExpFloats* sums) {
  // The quotient P / Q replaces Q. The second P, if the form has one, is left alone, and
  // compute_and_verify relies on that.
  divide(job, sums, &sums->p[0], &sums->q);
  bigfloat_release(&sums->p[0]);

  // The quotient is 0.718..., so the 2 is one more word on top.
  BigInt* const e = &sums->q.mantissa;
  // The product may have been left on disk. The words must be in RAM to be changed, and the disk
  // copy is dropped since it would lack the 2.
  bigint_load(job.heap, e);
  bigint_free_disk(e);
  // A top of 0 puts the highest stored word just after the point, so the next word up is the
  // units. It needs one spare word in the block.
  assert(bigfloat_top(sums->q) == 0 && e->length < e->capacity);
  // A mantissa of length n gets its 2 at index n and becomes n + 1 long. The exponent counts from
  // the low end and stays as it is.
  e->words[e->length++] = 2;
  return sums->q;
}

BigFloat finish_exp_minus1(const Job& job, ExpFloats* sums) {
  // Here P / Q is 1 / e = 0.367..., so the division is turned over: Q / P is e itself, with its 2
  // already in place. Nothing has to be loaded to add it, so the result may stay on disk.
  divide(job, sums, &sums->q, &sums->p[0]);
  bigfloat_release(&sums->q);
  return sums->p[0];
}

// The form and the finish belong together: finish_exp1 expects e - 2 in the first P over Q,
// finish_exp_minus1 expects 1 / e there.
struct Algorithm {
  std::string_view name;
  const ExpForm& form;
  BigFloat (*finish)(const Job& job, ExpFloats* sums);
};
constexpr Algorithm exp1 = {"Taylor Series of exp(1)", exp1_form, finish_exp1};
constexpr Algorithm exp_minus1 = {"Taylor Series of exp(-1)", exp_minus1_form, finish_exp_minus1};

BigFloat compute_e(const Job& job, const Algorithm& algorithm) {
  if (job.print) {
    print("Computing: " + std::string(title) + "\n\nAlgorithm: " + std::string(algorithm.name) +
          "\n\n");
    progress_reset();
  }
  // This clock covers the series and the division only, apart from the one the driver keeps for
  // the whole run.
  const i64 start = start_timer();
  ExpFloats sums = sum_series(job, algorithm.form);
  const BigFloat e = algorithm.finish(job, &sums);
  if (job.print) {
    progress_print_time();
    print("\ne Time: ");
    print_seconds(elapsed_seconds(start));
  }
  return e;
}

// Both series over one Q, and both divisions.
void compute_and_verify(const Job& job, BigFloat* computation, BigFloat* verification) {
  // Runs one phase under its heading, then clears the status line and prints the time. It prints
  // whatever job.print says; the one caller sets that flag.
  const auto timed = [](std::string_view heading, auto phase) {
    print(heading);
    const i64 start = start_timer();
    phase();
    progress_clear();
    print("Time: ");
    print_seconds(elapsed_seconds(start));
    print("\n");
  };
  const i64 start = start_timer();
  ExpFloats sums;
  // Leaves e - 2 in p[0] / q and 1 / e in p[1] / q.
  timed("", [&] { sums = sum_series(job, exp_dual_form); });
  timed("Final Division - 1/exp(-1)...\n", [&] {
    // This division must come first: it only reads Q, as its dividend, and puts e into p[1]. The
    // one for exp(1) overwrites Q with its quotient, after which no second division could use it.
    divide(job, &sums, &sums.q, &sums.p[1],
           job.mode == ComputationMode::ram_only ? "Multiplying ... \t" : multiplying);
    // The finished result and Q are both put aside until they are wanted again: Q as the next
    // divisor, p[1] as the verification.
    bigfloat_set_aside(job.mode, &sums.p[1], &sums.q);
  });
  timed("Final Division - exp(1)...\n", [&] { *computation = finish_exp1(job, &sums); });
  *verification = sums.p[1];
  print("Total Time: ");
  print_seconds(elapsed_seconds(start));
}

double run_e_verify(ComputeSettings* settings, ComputationMode mode) {
  const Job job = {settings->heap, settings->words + 2, settings->threading_mode, mode, true};
  return run_verify_driver(settings, title, "e",
                           [&](BigFloat* computation, BigFloat* verification) {
                             compute_and_verify(job, computation, verification);
                           });
}

}  // namespace

void e_exp1_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print) {
  *out = compute_e({heap, words + 2, k, ComputationMode::ram_only, print}, exp1);
}

void e_exp1_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k) {
  *out = compute_e({heap, words + 2, k, ComputationMode::basic_swap, true}, exp1);
}

void e_exp_minus1_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print) {
  *out = compute_e({heap, words + 2, k, ComputationMode::ram_only, print}, exp_minus1);
}

void e_exp_minus1_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k) {
  *out = compute_e({heap, words + 2, k, ComputationMode::basic_swap, true}, exp_minus1);
}

double run_e_exp1_ram(ComputeSettings* s) { return run_driver(s, exp1_row, e_exp1_ram); }
double run_e_exp1_swap(ComputeSettings* s) { return run_driver(s, exp1_row, e_exp1_swap); }

double run_e_exp_minus1_ram(ComputeSettings* s) {
  return run_driver(s, exp_minus1_row, e_exp_minus1_ram);
}

double run_e_exp_minus1_swap(ComputeSettings* s) {
  return run_driver(s, exp_minus1_row, e_exp_minus1_swap);
}

double run_e_verify_ram(ComputeSettings* s) { return run_e_verify(s, ComputationMode::ram_only); }
double run_e_verify_swap(ComputeSettings* s) {
  return run_e_verify(s, ComputationMode::basic_swap);
}

void estimate_e(u64 words, u32 k, u32 algorithm, ComputationMode mode, u64* memory, u64* disk) {
  // Algorithms 0 and 1 share a form here because the estimate looks only at the number of sums,
  // which is one for both.
  const ExpForm& form = algorithm < 2 ? exp1_form : exp_dual_form;
  const u64 number = words * sizeof(u32);
  // On disk, the estimate is the greater of the radix conversion and three numbers a sum: for
  // 1,000,000 words that is 12,000,000 bytes with one sum and 24,000,000 with two.
  estimate_by_mode(
      words, k, mode, memory, disk,
      [&](u64 n) {
        // With two sums, one more full number is counted on top of whichever stage is larger,
        // since the second result waits while the first is converted.
        return (form.sums - 1) * n * sizeof(u32) +
               std::max(e_ram_bytes(form, n, k), radix_ram_bytes(n, k));
      },
      [&] { return std::max(radix_disk_bytes(words), 3 * form.sums * number); });
}

}  // namespace vandrelith
