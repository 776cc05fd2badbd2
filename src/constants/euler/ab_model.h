// The cost model of Series A and B of the Euler-Mascheroni constant, with n = 2^k:
//
//   B = sum over j of (n^j / j!)^2,   A = sum over j of (n^j / j!)^2 (1 + 1/2 + ... + 1/j).
//
// The terms rise until j = n and fall after it, so the terms are summed in two halves: the rising
// one (0, n], whose chunks all need the full precision, and the falling one (n, N], whose chunks
// need ever less. All sizes are in words, by Stirling's formula.

#pragma once

#include "bignum/bigfloat.h"
#include "bignum/series_plan.h"

namespace vandrelith {

// The size of the term (n^j / j!)^2, negative once it is below 1.
double euler_term_size(u32 k, u64 j);

// trunc(size of the term j = n), the largest.
i64 euler_largest_term(u32 k);

// The words that the terms from j on still need, for a sum to p words.
u64 euler_precision_at_term(u64 p, u32 k, i64 largest, u64 j);

// N: an index past n whose term is about p words below the largest one.
u64 euler_term_count(u32 k, i64 p, i64 largest);

// The words of (m + 1)! n^(2m), by which the products of the rising half grow.
double euler_rising_growth(u32 k, u64 m);

// The words of the products of the rising half up to m.
double euler_products_size(u32 k, u64 m);

// The bytes of the products of the falling half over (a, b]: seven numbers the size of b!/a!.
double euler_range_size(u64 a, u64 b);

u64 euler_rising_split_point(u32 k, u64 lo, u64 hi);

// The start of the rising chunk that ends at hi: its products grow by just over p words.
u64 euler_rising_chunk_start(u32 k, u64 hi, u64 p);

// The end of the falling chunk that starts at `start`: three times the words of mid!/start! reach
// 2^level times the precision still needed at mid.
u64 euler_falling_chunk_end(u32 k, u64 start, u64 terms, u64 p, i64 largest, u32 level);

u64 euler_rising_chunk_bytes(u64 p, u32 k, u64 start, u64 end, u32 t);
u64 euler_falling_chunk_bytes(u64 q, u64 start, u64 end, u32 t);

// The rows run from the top of each half down: rising from n to 0, falling from n to N.
SeriesPlan euler_rising_plan_chunks(u64 free_bytes, u64 p, u32 k, u32 t, ComputationMode mode);
SeriesPlan euler_falling_plan_chunks(u64 free_bytes, u64 p, u32 k, i64 largest, u32 t,
                                     ComputationMode mode);

}  // namespace vandrelith
