// Adding the elements of an inverse transform up in a product window.
//
// Element j covers product words [j * chunk, j * chunk + n): its own chunk, and a tail that reaches
// into the following ones. Elements are written in chains of consecutive numbers. Each takes over
// the tail of the one before, stores its chunk, and keeps the rest as its own tail, where it is. So
// every word of the window is stored once, by one thread, and nothing needs a buffer. The tails at
// the ends of the chains are added last.
//
// The words of an element that lie below the window are ignored, however the chains run. That makes
// the window the same at every thread count, and short of the true words by the carry out of the
// ignored ones, which is at most 2.

#pragma once

#include "transforms/ntt/transform.h"

namespace vandrelith {

// Divides element j by the length, checks it and writes it. If it continues a chain, element j - 1
// has been written before. Returns the error signal.
[[nodiscard]] bool ntt_sink_write_element(const NttSink& sink, const NttArray& array, usize j,
                                          bool continues);

// Writes all elements as one chain. The window may be at array.data, as it fills up behind the
// elements that have been read.
[[nodiscard]] bool ntt_sink_write_all(const NttSink& sink, const NttArray& array);

// Joins up the chains, when these were the 2^k rows of the array and all their elements were sound.
// The window must end at the top of the product.
void ntt_sink_add_block_tails(const NttSink& sink, const NttArray& array, u32 k);

}  // namespace vandrelith
