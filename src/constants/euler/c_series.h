// Series C, the refinement of the Brent-McMillan formula with n = 2^k:
//
//   K = (1/(4n)) sum over j >= 0 of t_j,   t_j = ((2j)!)^3 / ((j!)^4 (16n)^(2j)),
//
// summed by binary splitting with the term factors p_j = (2j - 1)^3 and q_j = j 2^(2k+5), so that
// t_j = (p_1 ... p_j) / (q_1 ... q_j). The series is asymptotic: its terms fall until j is near 2n
// and rise again after, which bounds both the sum and its precision to about 4n / (32 ln 2) words.
// Every number is truncated to the precision that the terms from its range on still need.

#pragma once

#include "bignum/bsplit.h"
#include "bignum/series_plan.h"
#include "platform/build.h"

namespace vandrelith {

// trunc(the words of t_j), 0 or negative up to j = 2n.
i64 euler_c_term_size(u32 k, u64 j);

// The index, at most 2n, from which the terms are p words below 1.
u64 euler_c_term_count(u32 k, i64 p);

// The words of q_1 ... q_x = x! 2^((2k+5)x).
double euler_c_q_size(u32 k, u64 x);

u64 euler_c_split_point(u32 k, u64 a, u64 b);

// T = (2j - 1)^3, Q = j 2^(2k+5), and P = T when `with_p`.
Pqt<BigFloat> euler_c_leaf(AllocationHeap* heap, u32 k, u64 j, bool with_p);

// The end of the chunk that starts at `start`, where its Q has grown by growth * 2^level words.
u64 euler_c_chunk_end(u32 k, u64 start, u64 upper, u64 growth, u32 level);

// The products of (a, b] to c words, forking up to `depth` times; P only if b is not the last term.
Pqt<BigFloat> euler_c_split(AllocationHeap* heap, u64 a, u64 b, bool last, u64 c, u32 k, u32 depth);

SeriesPlan euler_c_plan_chunks(u64 free_bytes, u64 p, u32 k, ComputationMode mode);

// T and Q with T/Q = t_1 + ... + t_N, to p words, with t thread levels. With swapping they may be
// left on disk.
Pqt<BigFloat> euler_c_series(AllocationHeap* heap, u64 p, u32 k, u32 t, ComputationMode mode,
                             bool print);

}  // namespace vandrelith
