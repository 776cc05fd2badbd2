// The entries of the Hybrid Number-Theoretic Transform.
//
// A forward transform takes its elements in natural order and leaves them in bit-reversed order; an
// inverse transform goes back, and multiplies by the length on the way. Each entry runs on up to
// 2^depth threads, needs ntt_scratch_words(n, depth) words of scratch, and gives the same words at
// every depth. Arrays have at least two elements.

#pragma once

#include "transforms/ntt/array.h"

namespace vandrelith {

// An operand cut into chunks: element j is words [j * chunk, (j + 1) * chunk), or as many of them
// as the operand has. chunk < n.
struct NttSource {
  const u32* words;
  usize length;
  usize chunk;
};

// Writes element j, all n + 1 words of it. It may overlap its own chunk.
void ntt_source_fetch_chunk(const NttSource& source, usize j, usize n, u32* element);

// A window on a product, to which element j is added at word j * chunk. chunk < n / 2. Product
// words [start, end) are stored, word `start` at words[0]. The product has no words beyond, and
// end <= chunk * length. The carry out of the words below `start`, at most 2, is missed.
struct NttSink {
  u32* words;
  usize start;
  usize end;
  usize chunk;
};

// Fills the array with the transform of the source's chunks, which the first pass reads directly.
void ntt_forward_from_words(const NttSource& source, const NttArray& array, u32* scratch);
void ntt_forward_from_words_parallel(const NttSource& source, const NttArray& array, u32* scratch,
                                     u32 depth);

// The same, except that a last pass of rows that would run on the calling thread alone is left to
// whoever takes the elements next, so that it gets the threads of that pass. Returns the k of the
// rows left, each of which ntt_forward_row finishes, in any order and on any thread; or 0 if the
// transform is complete.
[[nodiscard]] u32 ntt_forward_from_words_leaving_rows(const NttSource& source,
                                                      const NttArray& array, u32* scratch,
                                                      u32 depth);
void ntt_forward_row(const NttArray& array, u32 k, usize i, u32* scratch);

// Transforms back, divides by the length and adds the elements up in the sink's window, which must
// not overlap the array. The array is used up. Returns the error signal: true if an element is too
// large to be a coefficient of a product, in which case the window holds rubbish.
[[nodiscard]] bool ntt_inverse_to_words_parallel(const NttSink& sink, const NttArray& array,
                                                 u32* scratch, u32 depth);

// The transforms in place. The inverse does not divide by the length.
void ntt_forward_parallel(const NttArray& array, u32* scratch, u32 depth);
void ntt_inverse_parallel(const NttArray& array, u32* scratch, u32 depth);

}  // namespace vandrelith
