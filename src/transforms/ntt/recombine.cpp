// The coefficients of a plain or a cyclic product are not negative, so the sink can add them up.
// Those of a negacyclic product have either sign; they are added up in two's complement, as n + 1
// words of which the last is 0 or all ones.

#include "transforms/ntt/recombine.h"

#include <algorithm>

#include "runtime/fatal.h"
#include "transforms/ntt/ring.h"
#include "transforms/ntt/sink.h"

namespace vandrelith {
namespace {

constexpr u32 all_ones = ~u32{0};

[[noreturn]] void fatal_overflow(const char* detail) {
  fatal_assertion(impossible_result, "Hybrid Number-Theoretic Transform", detail);
}

// Only faulty hardware can carry into the sign word of a sum of coefficients.
void check_sign_word(u32 sign) {
  if (i32(sign) > 0) fatal_overflow("Positive Overflow");
  if (i32(sign) < -1) fatal_overflow("negative Overflow");
}

// sum[0, count] += v[0, a], both signed, a <= count.
void ntt_add_tail(u32* sum, usize count, const u32* v, usize a) {
  words_add_signed(sum + a, count + 1 - a, i64{words_add_n(sum, v, a)} + i32(v[a]));
}

// Makes a residue near 0 or near the modulus a signed number. Returns false for any other.
bool make_signed(u32* x, usize n) {
  if (x[n] == 0 && x[n - 1] == 0) return true;
  if (x[n] == 0 && x[n - 1] != all_ones) return false;
  words_decrement(x, n);
  x[n] = all_ones;
  return true;
}

}  // namespace

bool ntt_recombine_to(const NttArray& array, u32* dst, usize count, usize chunk) {
  ntt_check_span(array);
  assert(count <= chunk * array.length());
  return ntt_sink_write_all({dst, 0, count, chunk}, array);
}

bool ntt_recombine_cyclic(const NttArray& array, usize chunk) {
  ntt_check_span(array);
  const usize count = chunk * array.length();
  const usize tail = array.n - chunk;
  assert(tail <= count);
  if (ntt_sink_write_all({array.data, 0, count + tail, chunk}, array)) return true;

  // B^M = 1: the last tail, and the carry that it may cause, come in at the bottom.
  const u32 carry = words_add_n(array.data, array[array.length() - 1] + chunk, tail);
  no_carry(
      words_increment(array.data, count, words_increment(array.data + tail, count - tail, carry)));
  return false;
}

bool ntt_recombine_negacyclic(const NttArray& array, usize chunk, u32* scratch) {
  ntt_check_span(array);
  const usize n = array.n;
  const usize count = chunk * array.length();
  const usize tail = n - chunk;
  assert(2 * chunk < n && tail <= count && array.root() % 2 == 0);
  u32* current = scratch;
  u32* previous = scratch + n + 1;
  for (usize j = 0; j < array.length(); ++j) {
    const usize weight_and_length = j * (array.root() / 2) + 2 * array.log2_length;
    ntt_mul_root_inverse(array[j], n, weight_and_length, current);
    if (!make_signed(current, n)) return true;
    if (j > 0) ntt_add_tail(current, n, previous + chunk, tail);
    check_sign_word(current[n]);
    std::copy_n(current, chunk, array.data + j * chunk);
    std::swap(current, previous);
  }

  // B^M = -1: the last tail comes in at the bottom negated.
  u32* const last_tail = previous + chunk;
  words_negate(last_tail, tail + 1, last_tail);
  check_sign_word(last_tail[tail]);
  array.data[count] = 0;
  ntt_add_tail(array.data, count, last_tail, tail);
  ntt_normalise(array.data, count, i32(array.data[count]));
  return false;
}

}  // namespace vandrelith
