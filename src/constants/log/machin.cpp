// Sums of multiples of ArcCoth values, each value released as soon as it has been added.

#include "constants/log/machin.h"

#include <cassert>
#include <cstdlib>

#include "constants/log/arccoth.h"

namespace vandrelith {
namespace {

// sum += coefficient * value, to p words.
void add_multiple(AllocationHeap* heap, BigFloat* sum, i32 coefficient, BigFloat* value, u64 p) {
  BigFloat multiple;
  // The multiplier is unsigned, so the magnitude goes in first and the sign is restored
  // afterwards: the term {-2, 4801} multiplies by 2 and then negates.
  bigfloat_mul_u32(heap, value, u32(std::abs(coefficient)), &multiple, p);
  if (coefficient < 0) bigfloat_negate(&multiple);
  bigfloat_add_inplace(heap, sum, &multiple, p);
  bigfloat_release(&multiple);
}

// sum += the term, to p words.
void add_term(AllocationHeap* heap, BigFloat* sum, const MachinTerm& term, u64 p, u32 k,
              ComputationMode mode, bool print) {
  BigFloat value = arccoth(heap, term.x, p, k, mode, print);
  add_multiple(heap, sum, term.coefficient, &value, p);
  bigfloat_release(&value);
  bigfloat_compact(sum);
}

}  // namespace

BigFloat machin_sum(AllocationHeap* heap, MachinFormula formula, u64 words, u32 k,
                    ComputationMode mode, bool print) {
  BigFloat sum;
  for (const MachinTerm& term : formula) {
    // Done before each term rather than after it, so the sum is out of the way during the next
    // ArcCoth, yet the last addition leaves the result in RAM. On the first pass the sum is still
    // empty.
    bigfloat_set_aside(mode, &sum);
    add_term(heap, &sum, term, words + 2, k, mode, print);
  }
  return sum;
}

void machin_sum_pair(AllocationHeap* heap, MachinFormula first, MachinFormula second,
                     BigFloat* first_sum, BigFloat* second_sum, u64 words, u32 k,
                     ComputationMode mode) {
  const u64 p = words + 2;
  *first_sum = *second_sum = {};
  // The first x differs between the formulas, 251 against 99 for log2_machin2 and log2_machin3, so
  // these two values cannot be shared. Both formulas need at least one term.
  add_term(heap, first_sum, first[0], p, k, mode, true);
  bigfloat_set_aside(mode, first_sum);
  add_term(heap, second_sum, second[0], p, k, mode, true);
  bigfloat_set_aside(mode, second_sum);

  // The length of the first formula bounds both, so the second must be as long, with the same x at
  // each index.
  for (usize i = 1; i < first.size(); ++i) {
    assert(first[i].x == second[i].x);
    // One value serves both sums and is released after the second use: ArcCoth(449) enters
    // log2_machin2 times 54 and log2_machin3 times -18.
    BigFloat value = arccoth(heap, first[i].x, p, k, mode, true);
    add_multiple(heap, first_sum, first[i].coefficient, &value, p);
    bigfloat_set_aside(mode, first_sum);
    add_multiple(heap, second_sum, second[i].coefficient, &value, p);
    bigfloat_set_aside(mode, second_sum);
    bigfloat_release(&value);
    bigfloat_compact(first_sum, second_sum);
  }
}

}  // namespace vandrelith
