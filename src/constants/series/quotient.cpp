// The last steps of a series: the term k = 0 put back, one reciprocal and one product.

#include "constants/series/quotient.h"

#include "bignum/newton.h"
#include "bignum/progress.h"
#include "runtime/console.h"

namespace vandrelith {

// Turns the sums T and Q of a series into its value in two calls, the results of series_fraction
// being the x and y of series_divide. The denominator is overwritten by its reciprocal, so after
// series_divide only x still holds a number.
void series_fraction(AllocationHeap* heap, BigFloat* T, BigFloat* Q, u32 c, u32 m, u64 p,
                     ComputationMode mode) {
  bigfloat_set_aside(mode, T);
  BigFloat first_term;
  // c Q is formed while Q is still unscaled; after the next line it would come out as c m Q. With
  // c = 77 and m = 64, T gains 77 Q and Q becomes 64 Q.
  bigfloat_mul_u32(heap, Q, c, &first_term, p);
  bigfloat_mul_u32_inplace(heap, Q, m, p);
  bigfloat_set_aside(mode, Q);

  bigfloat_add_inplace(heap, T, &first_term, p);
  bigfloat_release(&first_term);
  bigfloat_set_aside(mode, T);
  bigfloat_compact(T, Q);
}

void series_divide(AllocationHeap* heap, BigFloat* x, BigFloat* y, u64 p, u32 levels,
                   ComputationMode mode, bool print, u64 shown_words) {
  if (mode == ComputationMode::ram_only) {
    bigfloat_reciprocal_inplace(heap, y, p, levels, print);
  } else {
    bigfloat_reciprocal_inplace_swap(heap, y, p, levels, print);
  }
  bigfloat_set_aside(mode, y);
  bigfloat_compact(x, y);

  if (print) {
    progress_clear();
    const u64 digits = 1 + u64(decimal_digits_per_word * double(shown_words));
    vandrelith::print("Multiplying...  \t( " + format_grouped(digits) + " )");
  }
  bigfloat_mul_inplace(heap, x, y, p, levels);
  bigfloat_release(y);
  bigfloat_compact(x);
}

}  // namespace vandrelith
