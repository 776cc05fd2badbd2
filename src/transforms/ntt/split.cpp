// Each chunk is fetched as a whole element; the weighted forms fetch it into the scratch and shift
// it from there into its element by theta^j, which is omega to j times half the array's root.

#include "transforms/ntt/split.h"

#include "transforms/ntt/ring.h"
#include "transforms/ntt/transform.h"

namespace vandrelith {
namespace {

NttSource whole_source(const NttArray& array, const u32* words, usize chunk) {
  ntt_check_span(array);
  return {words, chunk * array.length(), chunk};
}

// theta is a square root of the transform's root of unity.
void fetch_weighted(const NttSource& source, const NttArray& array, usize j, u32* scratch) {
  assert(array.root() % 2 == 0);
  ntt_source_fetch_chunk(source, j, array.n, scratch);
  ntt_mul_root(scratch, array.n, j * (array.root() / 2), array[j]);
}

}  // namespace

void ntt_split(const NttArray& array, const u32* words, usize chunk) {
  const NttSource source = whole_source(array, words, chunk);
  for (usize j = 0; j < array.length(); ++j) ntt_source_fetch_chunk(source, j, array.n, array[j]);
}

void ntt_split_weighted(const NttArray& array, const u32* words, usize chunk, u32* scratch) {
  const NttSource source = whole_source(array, words, chunk);
  for (usize j = 0; j < array.length(); ++j) fetch_weighted(source, array, j, scratch);
}

void ntt_split_weighted_backward(const NttArray& array, const u32* words, usize chunk,
                                 u32* scratch) {
  const NttSource source = whole_source(array, words, chunk);
  for (usize j = array.length(); j-- > 0;) fetch_weighted(source, array, j, scratch);
}

}  // namespace vandrelith
