// The sizes of factorials, for the series whose denominators are products of consecutive integers.

#pragma once

#include "platform/types.h"

namespace vandrelith {

// About the words of (x + 1)!, by Stirling's formula.
double factorial_size(u64 x);

// The m in (lo, hi] that cuts the product of lo + 1 .. hi into two of the same size; hi if there is
// nothing to cut.
u64 factorial_split_point(u64 lo, u64 hi);

// The least N for which (N + 1)! has p words.
u64 exp_term_count(u64 p);

}  // namespace vandrelith
