// Products of word arrays by the floating-point FFT, for the sizes between Karatsuba and the NTT,
// and on one thread beyond, where the heap has room (multiply.cpp).
//
// Operands are only read, `out` does not overlap them, and scratch comes from `heap` (null: from
// malloc). These products are exact by the choice of their point width and carry no error check.
//
// The _high forms deliver the words from `skip` up, where skip is below the product's length. They
// first drop the operand words that could reach that window only through a carry.

#pragma once

#include <vector>

#include "runtime/heap.h"
#include "transforms/fft/lengths.h"
#include "transforms/fft/twiddles.h"

namespace vandrelith {

// out[0, 2n) = x^2.
void fft_square(AllocationHeap* heap, const u32* x, usize n, u32* out, const TwiddleTables* tables);

// out[0, 2n) = a * b.
void fft_mul_n(AllocationHeap* heap, const u32* a, const u32* b, usize n, u32* out,
               const TwiddleTables* tables);

// out[0, na + nb) = a * b.
void fft_mul(AllocationHeap* heap, const u32* a, usize na, const u32* b, usize nb, u32* out,
             const TwiddleTables* tables);

// out[0, 2n - skip).
void fft_square_high(AllocationHeap* heap, const u32* x, usize n, u32* out, usize skip,
                     const TwiddleTables* tables);
void fft_mul_n_high(AllocationHeap* heap, const u32* a, const u32* b, usize n, u32* out, usize skip,
                    const TwiddleTables* tables);

// One transform of a shape that holds na + nb words, or a shorter one and a second residue where
// those cost less: out[0, na + nb) = a * b.
void fft_mul_core(AllocationHeap* heap, const u32* a, usize na, const u32* b, usize nb, u32* out,
                  const TwiddleTables* tables, FftShape shape);

// The same for out[0, na + nb - skip) = the exact words of a * b from `skip` up.
void fft_mul_core_high(AllocationHeap* heap, const u32* a, usize na, const u32* b, usize nb,
                       u32* out, usize skip, const TwiddleTables* tables, FftShape shape);

// Where a product would take one transform of `shape`, it may take a shorter one and a second
// residue instead: the pairs that it may take, each holding more and costing more than the one
// before. A product takes the first that holds it, if its longer operand fits the first modulus and
// the pair needs no more memory than the one transform (fft_mul.cpp). For the tests.
struct FftResiduePair {
  u64 first;  // the bits of the first modulus, M
  u64 bits;   // all that the pair holds, M + T
};
std::vector<FftResiduePair> fft_residue_pairs(FftShape shape);

// The shape of the one transform in which fft_mul multiplies na and nb words; a code of 0 where it
// takes pieces. The shorter operand has at least fft_mul_min words, and stays within the table.
FftShape fft_mul_shape(u64 na, u64 nb);

// out1[0, n1 + nb) = a1 * b and out2[0, n2 + nb) = a2 * b by transforms of one shape that holds
// both products: b becomes points and a spectrum once, for both. out1 overlaps nothing that the
// second product reads.
void fft_mul_by_one_factor(AllocationHeap* heap, const u32* b, usize nb, const u32* a1, usize n1,
                           u32* out1, const u32* a2, usize n2, u32* out2,
                           const TwiddleTables* tables, FftShape shape);

// The m of the products modulo B^m + 1 below: the smallest size of an NTT element that has at least
// `words` words.
u64 fft_negacyclic_words(u64 words);

// out[0, m] = a * b modulo B^m + 1 in normal form, word m being 1 only for B^m, with
// m = fft_negacyclic_words(words): an element product of the NTT, for operands of any length.
void fft_mul_negacyclic(AllocationHeap* heap, const u32* a, usize na, const u32* b, usize nb,
                        u32* out, u64 words, const TwiddleTables* tables);

// The heap bytes that a product of two n-word operands needs.
u64 fft_mul_memory(u64 n);

// The same for the FFT alone, which squares from fewer words than it multiplies.
u64 fft_transform_memory(u64 n);

}  // namespace vandrelith
