// The two workers of the stress test. Each computes every constant of the cycle by two formulas
// and compares one word of the results: the lowest of the `words` words that both must get right,
// where an error anywhere in either computation shows. The workers share nothing that changes but
// the console, on which each message goes out in one piece, so lines interleave only whole.

#include <array>
#include <string>

#include "bignum/error_count.h"
#include "bignum/multiply.h"
#include "constants/catalan/catalan.h"
#include "constants/e/e.h"
#include "constants/euler/euler.h"
#include "constants/log/log.h"
#include "constants/pi/pi.h"
#include "constants/zeta3/zeta3.h"
#include "frontend/settings.h"
#include "frontend/stress_test.h"
#include "runtime/console.h"
#include "runtime/fatal.h"
#include "runtime/fork_join.h"
#include "runtime/timing.h"
#include "transforms/fft/twiddles.h"

namespace vandrelith {
namespace {

// A computation of the test: heap, result, words, threading mode k, and the settings' parameter.
using StressCompute = void (*)(AllocationHeap*, BigFloat*, u64, u32, u32);

template <void (*compute)(AllocationHeap*, BigFloat*, u64, u32, bool)>
void silent(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, u32 /*parameter*/) {
  compute(heap, out, words, k, false);
}

// The refined formula with n = 2^p against the plain one, which converges half as fast, with
// 2^(p+1).
void euler_refined(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, u32 p) {
  euler_bm_refined_ram(heap, p, out, words, k, false);
}
void euler_plain(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, u32 p) {
  euler_bm_ram(heap, p + 1, out, words, k, false);
}

struct StressStep {
  ConstantId id;  // sizes the step
  std::array<const char*, 2> messages;
  std::array<StressCompute, 2> computations;
};

constexpr u32 cycle_length = 7;
constexpr std::array<StressStep, cycle_length> cycle = {{
    {ConstantId::pi,
     {" digits of Pi using Chudnovsky...\n", " digits of Pi using Ramanujan...\n"},
     {silent<pi_chudnovsky_ram>, silent<pi_ramanujan_ram>}},
    {ConstantId::e,
     {" digits of e using exp(1)...\n", " digits of e using 1/exp(-1)...\n"},
     {silent<e_exp1_ram>, silent<e_exp_minus1_ram>}},
    {ConstantId::log2,
     {" digits of Log(2) using Machin 1...\n", " digits of Log(2) using Machin 2...\n"},
     {silent<log2_machin1_ram>, silent<log2_machin2_ram>}},
    {ConstantId::zeta3,
     {" digits of Zeta(3) using A.Z. Formula 2...\n",
      " digits of Zeta(3) using A.Z. Formula 1...\n"},
     {silent<zeta3_az2_ram>, silent<zeta3_az1_ram>}},
    {ConstantId::log10,
     {" digits of Log(10) using Machin 1...\n", " digits of Log(10) using Machin 2...\n"},
     {silent<log10_machin1_ram>, silent<log10_machin2_ram>}},
    {ConstantId::catalan,
     {" digits of Catalan using Lupas...\n", " digits of Catalan using Ramanujan...\n"},
     {silent<catalan_lupas_ram>, silent<catalan_ramanujan_ram>}},
    {ConstantId::euler,
     {" digits of Euler's Constant using B.M. 2...\n",
      " digits of Euler's Constant using B.M. 1...\n"},
     {euler_refined, euler_plain}},
}};

// A worker needs a heap above min_worker_budget. Its sizing leaves worker_heap_margin of it for the
// small blocks that no estimate counts, its settings record among them.
constexpr u64 min_worker_budget = u64{4} << 20;
constexpr u64 worker_heap_margin = u64{2} << 20;

struct StressWorkerArgs {
  AllocationHeap* heap;
  u64 budget;
  u32 flag;  // 1 for the worker on the calling thread
};

// Computes, keeps the word that the comparison looks at and releases the result.
u32 kept_word(AllocationHeap* heap, StressCompute compute, u64 words, u32 k, u32 parameter) {
  BigFloat result = {};
  compute(heap, &result, words, k, parameter);
  if (result.mantissa.length < words) {
    fatal_assertion("Impossible Functional Result: ", "stress_worker",
                    "The result is shorter than its precision.");
  }
  const u32 word = result.mantissa.words[result.mantissa.length - words];
  bigint_release(&result.mantissa);
  return word;
}

void report_stress_test(u32 n, u32 a, u32 b, u64 t, i64 start) {
  const std::string test = "\nThread " + std::to_string(n) + ": Test " + format_grouped(t);
  if (a == b) {
    print(test + " passed. Elapsed Time: " + format_seconds(elapsed_seconds(start)) + "\n\n");
    return;
  }
  // Status 1: a machine that computes wrong results has failed the test.
  fatal_stop(test + " ERROR IN COMPUTATION!!!\n" +
             "Digits from two formulas do not match. Please check you hardware.\n\n" +
             "Elapsed Time: " + format_seconds(elapsed_seconds(start)) + "\n\n");
}

[[noreturn]] void stress_worker(AllocationHeap* heap, u64 budget, u32 flag) {
  const StressWorker worker = start_stress_worker(heap, budget, flag);
  // The second worker starts a second later and one step further on, so that the two seldom
  // compute the same constant at the same time.
  if (flag == 0) {
    while (elapsed_seconds(worker.start) < 1.0) {
    }
  }
  for (u64 t = 1;; ++t) run_stress_test_number(worker, t);
}

u32 stress_thread(void* argument) {
  const StressWorkerArgs& args = *static_cast<const StressWorkerArgs*>(argument);
  stress_worker(args.heap, args.budget, args.flag);
}

}  // namespace

StressWorker start_stress_worker(AllocationHeap* heap, u64 budget, u32 flag) {
  if (budget <= min_worker_budget) fatal_message("Insufficient Working Size");
  const i64 start = start_timer();
  ComputeSettings settings;
  init_settings(heap, &settings);
  const u32 k = settings.threading_mode;
  destroy_settings(&settings);
  return {heap, budget - worker_heap_margin, k, 1 - flag, start};
}

void run_stress_test_number(const StressWorker& worker, u64 t) {
  const StressStep& step = cycle[(t - 1 + worker.number) % cycle_length];
  const StressSize a = fit_digits_to_budget(worker.heap, step.id, 0, worker.sizing_budget);
  const StressSize b = fit_digits_to_budget(worker.heap, step.id, 1, worker.sizing_budget);
  const StressSize size = a.digits <= b.digits ? a : b;
  const u64 words = words_for(hex_digits_for(size.digits));

  const std::string name = "Thread " + std::to_string(worker.number) + ": ";
  std::array<u32, 2> kept;
  for (u32 i = 0; i < 2; ++i) {
    print(name + "Computing " + format_grouped(size.digits) + step.messages[i]);
    kept[i] = kept_word(worker.heap, step.computations[i], words, worker.k, size.parameter);
    print(name + "Done.\n");
  }
  report_stress_test(worker.number, kept[0], kept[1], t, worker.start);
}

void start_stress_test(u64 limit) {
  ecc_error_count = ecc_disabled;
  thread_levels = default_threading_mode();

  const u64 half = limit / 2;
  std::array<AllocationHeap, 2> heaps;
  for (AllocationHeap& heap : heaps) heap_create(nullptr, &heap, half);
  twiddles_init(twiddles_max_words);

  StressWorkerArgs args = {&heaps[0], half, 0};
  if (start_thread(stress_thread, &args) == nullptr) stress_thread(&args);
  stress_worker(&heaps[1], half, 1);
}

}  // namespace vandrelith
