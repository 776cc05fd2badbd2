// The quotient is formed at p = words + 2 and the refinement 4n / (32 ln 2) words lower, where its
// correction begins; a swapping run sets its numbers aside on disk between the steps. Log(2) comes
// from the first Machin-like formula, quiet under a line of its own in a run's first half minute.

#include "constants/euler/brent_mcmillan.h"

#include <algorithm>
#include <cmath>

#include "bignum/newton.h"
#include "bignum/progress.h"
#include "constants/euler/ab_series.h"
#include "constants/euler/c_series.h"
#include "constants/log/log.h"
#include "constants/series/cost_model.h"
#include "runtime/console.h"
#include "runtime/timing.h"

namespace vandrelith {
namespace {

// Past this, Log(2) is long enough to show its own progress.
constexpr double quiet_log2_seconds = 30.0;

// Caps the threads of the single products, sums and reciprocals; the series take their levels from
// job.t itself.
u32 levels_of(const EulerJob& job) { return std::min(job.t, thread_levels); }

template <std::same_as<BigFloat>... Numbers>
void set_aside(const EulerJob& job, Numbers*... numbers) {
  bigfloat_set_aside(job.mode, numbers...);
}

// Replaces x by 1/x to p words and sets it aside, so callers need no set_aside of their own after
// it.
void reciprocal(const EulerJob& job, BigFloat* x, u64 p) {
  if (job.swapping()) {
    bigfloat_reciprocal_inplace_swap(job.heap, x, p, levels_of(job), false);
  } else {
    bigfloat_reciprocal_inplace(job.heap, x, p, levels_of(job), false);
  }
  set_aside(job, x);
}

}  // namespace

EulerJob euler_job(AllocationHeap* heap, u64 words, u32 t, ComputationMode mode, bool print) {
  return {heap, words, words + 2, t, mode, print};
}

void euler_print(const EulerJob& job, std::string_view text) {
  if (job.print) print(text);
}

void euler_print_time(const EulerJob& job, std::string_view label, i64 start) {
  if (!job.print) return;
  progress_clear();
  print(label);
  print_seconds(elapsed_seconds(start));
}

// One reciprocal serves both divisors, because Z V is formed first, in Z's place. Z^2 and V
// outlive the call for euler_refine, so they are set aside and not released.
EulerQuotient euler_quotient(const EulerJob& job, u32 k, BigFloat* out, i64 start) {
  AllocationHeap* const heap = job.heap;
  const u64 p = job.p;
  const u32 levels = levels_of(job);
  EulerSums sums = euler_series_ab(heap, p, k, job.t, job.mode, job.print);
  set_aside(job, &sums.Z, &sums.B, &sums.A);
  if (job.print) progress_clear();
  euler_print(job, "Finializing...");

  EulerQuotient quotient;
  bigfloat_square(heap, &sums.Z, &quotient.z2, p, levels);
  set_aside(job, &sums.Z, &quotient.z2);
  // The sums start at j = 1. Z^2 is the missing term j = 0, which is 1 before the scaling by
  // (N!)^2; A lacks none, as its harmonic factor is 0 there.
  bigfloat_add(heap, &sums.B, &quotient.z2, &quotient.v, p);
  bigfloat_release(&sums.B);
  set_aside(job, &quotient.v, &quotient.z2);
  bigfloat_mul_inplace(heap, &sums.Z, &quotient.v, p, levels);
  set_aside(job, &sums.Z, &quotient.v);
  reciprocal(job, &sums.Z, p);
  bigfloat_mul(heap, &sums.A, &sums.Z, out, p, levels);
  bigfloat_release(&sums.A, &sums.Z);
  set_aside(job, out);

  euler_print_time(job, "Time: ", start);
  euler_print(job, "\n");
  return quotient;
}

// K (Z^2/V)^2 = (T + Q) Z^4 / (4n Q V^2) lies about 4n / (32 ln 2) words below 1, so it is formed
// to that many words fewer.
void euler_refine(const EulerJob& job, u32 k, EulerQuotient* quotient, BigFloat* out) {
  AllocationHeap* const heap = job.heap;
  const u32 levels = levels_of(job);
  // These are references, so the releases below empty the caller's quotient, on the early return
  // too.
  auto& [Z2, V] = *quotient;
  const i64 start = start_timer();
  // 4n nats in words, rounded down: k = 10 gives 4096 / 22.18, so 184. The refinement is then
  // skipped up to p = 187, and q is at least 4 when it runs.
  const u64 below = u64(std::ldexp(words_per_nat, int(k) + 2));
  if (below + 3 >= job.p) {
    euler_print(job, "Series C not needed\n\n");
    bigfloat_release(&Z2, &V);
    return;
  }
  const u64 q = job.p - below;
  // Series C gets more levels than the job: t = 1 gives 2, t = 2 gives 4, t = 5 gives 7.
  const u32 series_levels = job.t == 0 ? 0 : std::min(2 * job.t, job.t + 2);
  auto [T, Q, P] = euler_c_series(heap, q, k, series_levels, job.mode, job.print);
  if (job.print) progress_clear();
  euler_print(job, "Finializing...");

  BigFloat S;
  // T / Q starts at j = 1, so adding Q supplies the leading 1. This must precede the scaling of Q
  // by 4n = 2^(k + 2), or the 1 would be scaled as well.
  bigfloat_add(heap, &T, &Q, &S, q);
  bigfloat_release(&T);
  bigfloat_mul_pow2(heap, &Q, i64(k) + 2);
  set_aside(job, &S, &Q);
  bigfloat_square_inplace(heap, &Z2, q, levels);
  set_aside(job, &Z2);
  bigfloat_mul_inplace(heap, &S, &Z2, q, levels);
  bigfloat_release(&Z2);
  set_aside(job, &S);
  bigfloat_square_inplace(heap, &V, q, levels);
  set_aside(job, &V);
  bigfloat_mul_inplace(heap, &Q, &V, q, levels);
  bigfloat_release(&V);
  set_aside(job, &Q);
  reciprocal(job, &Q, q);
  bigfloat_mul_inplace(heap, &S, &Q, q, levels);
  bigfloat_release(&Q);
  set_aside(job, &S);

  // S begins about p - q words below 1, so its q words end about where out's p words do.
  bigfloat_sub_inplace(heap, out, &S, job.p);
  bigfloat_release(&S);
  set_aside(job, out);
  euler_print_time(job, "Time: ", start);
  euler_print(job, "\n");
}

// Past the limit the formula reports its own progress if the job prints, and `after_time` goes
// unused.
BigFloat euler_log2(const EulerJob& job, i64 start, std::string_view after_time) {
  const auto log2 = job.swapping() ? log2_machin1_swap : log2_machin1_ram;
  BigFloat log;
  if (!job.print || elapsed_seconds(start) > quiet_log2_seconds) {
    log2(job.heap, &log, job.p, levels_of(job), job.print);
    return log;
  }
  print("Computing: Log(2)\n");
  const i64 log_start = start_timer();
  log2(job.heap, &log, job.p, levels_of(job), false);
  print("Log(2) Time: ");
  print_seconds(elapsed_seconds(log_start));
  print(after_time);
  return log;
}

// For x = Log(2) this gives -ln n, as n = 2^k. With k = 1 only the sign changes.
void euler_scale_log2(const EulerJob& job, BigFloat* x, u32 k) {
  if (k == 0) bigfloat_replace(x, {});
  if (k > 1 && !bigfloat_is_zero(*x)) {
    const u64 length = x->mantissa.length;
    // Five spare words are kept: 1010 words with job.words = 1000 drop 5. The test keeps the
    // unsigned difference from wrapping.
    const u64 dropped = length > job.words + 5 ? length - job.words - 5 : 0;
    bigint_mul_u32(job.heap, &x->mantissa, k, dropped);
    // The exponent counts words, so it rises by those dropped from the low end to keep the value
    // in place.
    x->exponent += i64(dropped);
  }
  bigfloat_negate(x);
}

}  // namespace vandrelith
