// G = (9 T + 19 Q D) / (48 Q D) + (Pi/8) ln(2 + sqrt 3), from the sums of ramanujan_series.h.
//
// The logarithm comes from the AGM: for large x, ln x = Pi x / (2 AGM(x, 4)) with an error of order
// 1/x^2. So x = 2 + sqrt 3 is squared m times, until x^2 has the working precision, and
//
//   (Pi/8) ln(2 + sqrt 3) = Pi^2 x / AGM(x, 4) 2^-(m+4),   x = (2 + sqrt 3)^(2^m).

#include "bignum/agm.h"
#include "bignum/newton.h"
#include "bignum/progress.h"
#include "constants/catalan/catalan.h"
#include "constants/catalan/ramanujan_series.h"
#include "constants/pi/pi.h"
#include "constants/series/quotient.h"
#include "runtime/console.h"
#include "runtime/timing.h"

namespace vandrelith {
namespace {

// The part of G that the series gives, from its products.
BigFloat series_part(AllocationHeap* heap, Tqdp<BigFloat>* products, u64 p, u32 k,
                     ComputationMode mode, bool show) {
  auto& [T, Q, D, P] = *products;
  // The quotient needs only T, Q and D, so P's memory goes back before the first product.
  bigfloat_release(&P);
  bigfloat_set_aside(mode, &T, &Q, &D);

  // Q D stands in both the numerator and the denominator, so it is formed once, in Q's place.
  bigfloat_mul_inplace(heap, &Q, &D, p, k);
  bigfloat_release(&D);
  bigfloat_mul_u32_inplace(heap, &T, 9, p);
  BigFloat first_steps;
  // 19 Q D must be taken before Q is scaled by 48 for the denominator.
  bigfloat_mul_u32(heap, &Q, 19, &first_steps, p);
  bigfloat_add_inplace(heap, &T, &first_steps, p);
  bigfloat_release(&first_steps);
  bigfloat_mul_u32_inplace(heap, &Q, 48, p);
  bigfloat_set_aside(mode, &T, &Q);
  bigfloat_compact(&T, &Q);
  // T holds 9 T + 19 Q D by now and Q holds 48 Q D; the quotient comes back in T.
  series_divide(heap, &T, &Q, p, k, mode, show, p);
  return T;
}

BigFloat two_plus_root3(AllocationHeap* heap, u64 p, u32 k, ComputationMode mode, bool show) {
  BigFloat root;
  if (mode == ComputationMode::ram_only) {
    invsqrt_u32(heap, 3, &root, p, k, show);
  } else {
    invsqrt_u32_swap(heap, 3, &root, p, k);
  }
  // sqrt 3 = 3 * (1 / sqrt 3), which takes a product with a small number instead of a division.
  bigfloat_mul_u32_inplace(heap, &root, 3, p);
  BigFloat x;
  bigfloat_set_u64(heap, &x, 2);
  bigfloat_add_inplace(heap, &x, &root, p);
  bigfloat_release(&root);
  bigfloat_compact(&x);
  return x;
}

// (Pi/8) ln(x), consuming both.
BigFloat log_term(AllocationHeap* heap, BigFloat* pi, BigFloat* x, u64 p, u32 k,
                  ComputationMode mode, bool show) {
  i64 m = 0;
  // The error of the AGM formula is of order 1/x^2, so x needs only half of the p words. 2 + sqrt
  // 3 has about 1.9 bits and each squaring doubles them: for p = 1000, 13 squarings reach about
  // 486 words and 14 about 973, so m = 14.
  for (; 2 * bigfloat_top(*x) < i64(p); ++m) {
    if (show) progress_print("Scaling: ", decimal_digits_in(u64(bigfloat_top(*x))));
    bigfloat_set_aside(mode, x);
    bigfloat_square_inplace(heap, x, p, k);
  }
  bigfloat_set_aside(mode, x);
  if (show) {
    progress_clear();
    print("Finish Scaling...");
  }
  // The numerator Pi^2 x is built in pi's place. It has to be done before the AGM, which
  // overwrites x with its result.
  bigfloat_square_inplace(heap, pi, p, k);
  bigfloat_set_aside(mode, pi);
  bigfloat_mul_inplace(heap, pi, x, p, k);
  bigfloat_set_aside(mode, pi);

  BigFloat four;
  bigfloat_set_u64(heap, &four, 4);
  if (show) {
    progress_clear();
    print("Starting AGM...");
  }
  if (mode == ComputationMode::ram_only) {
    agm(heap, x, &four, p, k, show);
  } else {
    agm_swap(heap, x, &four, p, k);
  }
  bigfloat_release(&four);
  bigfloat_set_aside(mode, x, pi);
  bigfloat_compact(x, pi);
  // x is the AGM now, so this leaves Pi^2 x / AGM(x, 4) in pi.
  series_divide(heap, pi, x, p, k, mode, show, p);
  // The 4 joins the 8 of Pi/8 and the 2 of 2 AGM, as 8 * 2 = 2^4, and m undoes the squarings, each
  // of which doubled the logarithm. For m = 14 the factor is 2^-18.
  bigfloat_mul_pow2(heap, pi, -(m + 4));
  return *pi;
}

BigFloat compute(AllocationHeap* heap, u64 words, u32 k, ComputationMode mode, bool show) {
  // Two words more than asked for, carried through all the steps below.
  const u64 p = words + 2;
  auto [products, start] = series_run_begin(heap, CatalanRamanujan{}, "Catalan's Constant",
                                            "Ramanujan's Formula", p, k, mode, show);
  BigFloat g = series_part(heap, &products, p, k, mode, show);
  if (show) {
    progress_print_time();
    print("\n");
  }

  // A timer of its own, because the progress clock is reset between the phases that this one
  // spans.
  const i64 log_start = start_timer();
  BigFloat pi;
  if (mode == ComputationMode::ram_only) {
    pi_chudnovsky_ram(heap, &pi, p, k, show);
  } else {
    pi_chudnovsky_swap(heap, &pi, p, k);
  }
  // Pi is not needed until the logarithm, so it is set aside while 2 + sqrt 3 is computed.
  bigfloat_set_aside(mode, &pi);
  bigfloat_compact(&pi);
  if (show) {
    print("\nComputing: 2 + sqrt(3)\n");
    progress_reset();
  }
  BigFloat x = two_plus_root3(heap, p, k, mode, show);
  if (show) {
    progress_print_time();
    progress_clear();
    print("\nComputing: Log-Term\n");
    progress_reset();
  }
  // Consumes pi and x. The result was built in pi's place, so log_part is what gets released
  // below, not pi.
  BigFloat log_part = log_term(heap, &pi, &x, p, k, mode, show);
  if (show) {
    progress_print_time();
    print("\nPi & Log-Term Time: ");
    print_seconds(elapsed_seconds(log_start));
  }

  // g has waited since the series was divided; adding the logarithm completes G.
  bigfloat_add_inplace(heap, &g, &log_part, p);
  bigfloat_release(&log_part);
  if (show) {
    print("\n\nCatalan's Constant Time: ");
    print_seconds(elapsed_seconds(start));
  }
  return g;
}

}  // namespace

void catalan_ramanujan_ram(AllocationHeap* heap, BigFloat* out, u64 words, u32 k, bool print) {
  *out = compute(heap, words, k, ComputationMode::ram_only, print);
}

void catalan_ramanujan_swap(AllocationHeap* heap, BigFloat* out, u64 words, u32 k) {
  *out = compute(heap, words, k, ComputationMode::basic_swap, true);
}

}  // namespace vandrelith
