// The choice among the schoolbook, Karatsuba, the FFT and the NTT by length, the retry of a
// product of words, and the memory that the estimates allow for one product.

#include "bignum/multiply.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "bignum/error_count.h"
#include "bignum/fft_mul.h"
#include "bignum/ntt_core.h"
#include "bignum/ntt_mul.h"
#include "platform/build.h"
#include "runtime/console.h"
#include "runtime/fatal.h"
#include "transforms/fft/wrapped_product.h"
#include "transforms/ntt/memory.h"
#include "words/small_mul.h"
#include "words/words.h"

namespace vandrelith {

u32 thread_levels = 0;

// On one thread the FFT outruns the NTT far into the NTT's range: at 12,000 to 300,000 words it
// took 0.5 to 0.75 of the NTT's time, and still 0.94 at 500,000, where the twiddle tables end, in
// vandrelith64. But its points take up to three times the memory of the NTT's arrays there, more
// than the estimates allow for one product beyond 32,768 words (squares 49,152). So on one thread
// it takes such a product wherever the heap has the room anyway, which it mostly has in a
// computation, whose heap is sized for its largest step. The products agree, but for the few units
// that a truncated one of the NTT's may fall short (ntt_mul.h). vandrelith32's FFT already takes
// every product below the NTT's range, which it enters where the NTT is the faster.
u64 fft_room_needed(u64 na, u64 nb, u32 levels) {
  if (!is_64_bit || levels != 0 || twiddle_tables == nullptr) return 0;
  const bool square = nb == 0;
  const u64 operand_bits = square ? word_bits * na : word_bits / 2 * (na + nb);
  if (fft_table_index(2 * operand_bits) == fft_length_table.size()) return 0;
  const FftShape shape = fft_choose_length(operand_bits);
  if (!twiddles_cover(twiddle_tables, shape.code)) return 0;
  if (square) return sizeof(u32) * fft_square_scratch_words(shape) + heap_block_overhead;
  if (na == nb) return sizeof(u32) * fft_mul_scratch_words(shape) + heap_block_overhead;
  // Unequal lengths take one transform or pieces, never longer than the whole product's, and keep
  // at most a copy of the product and a run of it as long as the shorter operand beside them. For
  // pieces, whose transform is that of the shorter operand's square, this is generous.
  const u64 kept = na + nb + std::min(na, nb);
  return sizeof(u32) * (kept + fft_mul_scratch_words(shape)) + 3 * heap_block_overhead;
}

namespace {

bool fft_has_room(const AllocationHeap* heap, u64 na, u64 nb, u32 levels) {
  const u64 room = fft_room_needed(na, nb, levels);
  return room != 0 && (heap == nullptr || heap_free_space(heap) >= room);
}

}  // namespace

bool square_high(AllocationHeap* heap, const u32* a, usize n, u32* out, usize skip, u32 levels) {
  assert(n != 0 && disjoint(out, 2 * n - skip, a, n));
  if (n >= multiply_tuning.ntt_square_min) {
    if (fft_has_room(heap, n, 0, levels)) {
      fft_square_high(heap, a, n, out, skip, twiddle_tables);
      return true;
    }
    return ntt_square_high(heap, a, n, out, skip, twiddle_tables, levels);
  }
  if (n >= multiply_tuning.fft_square_min) {
    fft_square_high(heap, a, n, out, skip, twiddle_tables);
  } else {
    small_square_high(heap, a, n, out, skip);
  }
  return true;
}

bool mul_n_high(AllocationHeap* heap, const u32* a, const u32* b, usize n, u32* out, usize skip,
                u32 levels) {
  assert(n != 0 && product_apart(out, 2 * n - skip, a, n, b, n));
  if (n >= multiply_tuning.ntt_mul_min) {
    if (fft_has_room(heap, n, n, levels)) {
      fft_mul_n_high(heap, a, b, n, out, skip, twiddle_tables);
      return true;
    }
    return ntt_mul_n_high(heap, a, b, n, out, skip, twiddle_tables, levels);
  }
  if (n >= multiply_tuning.fft_mul_min) {
    fft_mul_n_high(heap, a, b, n, out, skip, twiddle_tables);
  } else {
    small_mul_n_high(heap, a, b, n, out, skip);
  }
  return true;
}

bool mul_high(AllocationHeap* heap, const u32* a, usize na, const u32* b, usize nb, u32* out,
              usize skip, u32 levels) {
  assert(na != 0 && nb != 0 && product_apart(out, na + nb - skip, a, na, b, nb));
  if (na == nb) return mul_n_high(heap, a, b, na, out, skip, levels);
  const usize shorter = std::min(na, nb);
  if (shorter >= multiply_tuning.ntt_mul_min) {
    if (fft_has_room(heap, na, nb, levels)) {
      return fft_mul_high(heap, a, na, b, nb, out, skip, twiddle_tables);
    }
    return ntt_mul_high(heap, a, na, b, nb, out, skip, twiddle_tables, levels);
  }
  if (shorter >= multiply_tuning.fft_mul_min) {
    return fft_mul_high(heap, a, na, b, nb, out, skip, twiddle_tables);
  }
  small_mul_high(heap, a, na, b, nb, out, skip);
  return true;
}

namespace {

// Counts a product that failed its check and computes it again, once; a second failure ends the
// run.
template <class Multiply>
void retry_failed(bool passed, const Multiply& multiply) {
  for (bool retried = false; !passed; retried = true) {
    count_ecc_error();
    if (retried) {
      fatal_stop("\n\nSecond Attempt Failed: Possible Software Bug.\nTerminating Program...\n");
    }
    print("\n\nMultiplication Failure: Re-attempting with same parameters...\n");
    passed = multiply();
  }
}

}  // namespace

u64 mul_words_retry(AllocationHeap* heap, const u32* a, u64 na, const u32* b, u64 nb, u32* out,
                    u32 levels) {
  if (na == 0 || nb == 0) {
    std::fill_n(out, na + nb, 0);
    return 0;
  }
  retry_failed(mul_high(heap, a, na, b, nb, out, 0, levels),
               [&] { return mul_high(heap, a, na, b, nb, out, 0, levels); });
  return words_significant(out, na + nb);
}

namespace {

// How a1 * b and a2 * b share b's transform. Each product alone would take three transforms of the
// shortest length that holds it, or else pieces, which cost more; sharing makes five transforms of
// the longer of those lengths, and a transform of L points costs about L log L (for the NTT, L is
// its capacity in words). Where each would go to the FFT on its own and the twiddle tables serve
// it, the FFT shares; where each would go to the NTT in one transform, the NTT does. The heap's
// room is checked by the caller, so the longest transform that fft_mul allows, that of the shorter
// operand's square, does not bind here.
struct SharedFactor {
  FftShape fft;  // a code of 0 where the FFT does not share
  std::optional<NttParams> ntt;
};

double transform_cost(u64 length) {
  const double l = static_cast<double>(length);
  return l * std::log2(l);
}

// Whether five transforms of the longer cost less than three of each.
bool sharing_pays(u64 longer, u64 shorter) {
  return 5 * transform_cost(longer) < 3 * (transform_cost(longer) + transform_cost(shorter));
}

FftShape fft_shared_shape(u64 n1, u64 n2, u64 nb, u32 levels) {
  const auto shape_alone = [&](u64 na) -> FftShape {
    const u64 shorter = std::min(na, nb);
    if (shorter < multiply_tuning.fft_mul_min) return {};
    if (shorter >= multiply_tuning.ntt_mul_min && fft_room_needed(na, nb, levels) == 0) return {};
    const u64 bits = word_bits * (na + nb);
    if (fft_table_index(bits) == fft_length_table.size()) return {};  // pieces, beyond the table
    return fft_choose_length(bits / 2);
  };
  const FftShape first = shape_alone(n1), second = shape_alone(n2);
  if (first.code == 0 || second.code == 0) return {};
  const FftShape& longer = first.code >= second.code ? first : second;
  const FftShape& shorter = first.code >= second.code ? second : first;
  if (!twiddles_cover(twiddle_tables, longer.code)) return {};
  if (longer.code == shorter.code) return {longer.code, std::max(first.width, second.width)};
  return sharing_pays(longer.length(), shorter.length()) ? longer : FftShape{};
}

// The NTT takes a product in one transform where neither operand is max_length_ratio times the
// other (ntt_mul); the FFT takes it instead wherever it could have the room.
std::optional<NttParams> ntt_shared_params(u64 n1, u64 n2, u64 nb, u32 levels) {
  const auto params_alone = [&](u64 na) -> std::optional<NttParams> {
    const u64 shorter = std::min(na, nb), longer = std::max(na, nb);
    if (shorter < multiply_tuning.ntt_mul_min || longer >= max_length_ratio * shorter) return {};
    if (na + nb > max_product_words || fft_room_needed(na, nb, levels) != 0) return {};
    return ntt_params_lookup(na + nb);
  };
  const std::optional<NttParams> first = params_alone(n1), second = params_alone(n2);
  if (!first || !second) return {};
  const bool first_longer = first->capacity() >= second->capacity();
  const NttParams& longer = first_longer ? *first : *second;
  const NttParams& shorter = first_longer ? *second : *first;
  if (longer == shorter || sharing_pays(longer.capacity(), shorter.capacity())) return longer;
  return {};
}

SharedFactor shared_factor(u64 n1, u64 n2, u64 nb, u32 levels) {
  if (n1 == 0 || n2 == 0 || nb == 0) return {};
  const FftShape shape = fft_shared_shape(n1, n2, nb, levels);
  if (shape.code != 0) return {shape, {}};
  return {{}, ntt_shared_params(n1, n2, nb, levels)};
}

}  // namespace

u64 mul_pair_room_needed(u64 n1, u64 n2, u64 nb, u32 levels) {
  const SharedFactor shared = shared_factor(n1, n2, nb, levels);
  if (shared.fft.code != 0) {
    return sizeof(u32) * fft_mul_scratch_words(shared.fft) + heap_block_overhead;
  }
  return shared.ntt ? ntt_mul_pair_memory(*shared.ntt, levels) : 0;
}

void mul_words_pair(AllocationHeap* heap, const u32* b, u64 nb, const u32* a1, u64 n1, u32* out1,
                    u64* length1, const u32* a2, u64 n2, u32* out2, u64* length2, u32 levels) {
  const SharedFactor shared = shared_factor(n1, n2, nb, levels);
  if (shared.fft.code != 0) {
    fft_mul_by_one_factor(heap, b, nb, a1, n1, out1, a2, n2, out2, twiddle_tables, shared.fft);
  } else {
    assert(shared.ntt);
    const NttPairChecks checks = ntt_mul_pair_core(heap, b, nb, a1, n1, out1, a2, n2, out2,
                                                   twiddle_tables, *shared.ntt, levels);
    retry_failed(checks.first, [&] { return mul_high(heap, a1, n1, b, nb, out1, 0, levels); });
    retry_failed(checks.second, [&] { return mul_high(heap, a2, n2, b, nb, out2, 0, levels); });
  }
  *length1 = words_significant(out1, n1 + nb);
  *length2 = words_significant(out2, n2 + nb);
}

u64 mul_memory(u64 n, u32 levels) {
  // Beyond the methods' own estimates: the blocks of a product and of the shorter ones it nests.
  constexpr u64 bookkeeping = 12 * heap_block_overhead;
  if (n < multiply_tuning.fft_mul_min) {
    const u64 whole_product = 2 * n * sizeof(u32);
    const u64 by_fft = n < multiply_tuning.fft_square_min ? 0 : fft_transform_memory(n);
    return std::max({small_mul_memory(n), whole_product, by_fft}) + bookkeeping;
  }
  if (n < multiply_tuning.ntt_mul_min) return fft_mul_memory(n) + bookkeeping;

  // An operand just below the NTT's range shares one FFT with another several times as long, as far
  // as the twiddle tables reach.
  constexpr u64 fft_max_words =
      std::min(u64{multiply_tuning.ntt_mul_min} * (1 + max_length_ratio) / 2, twiddles_max_words);
  const u64 by_fft = fft_mul_memory(std::min(n, fft_max_words));

  // A product in pieces also keeps a piece's worth of words aside, and less again for the last one.
  const u64 piece = 2 * n / (1 + max_length_ratio);
  const u64 by_pieces = ntt_mul_memory_max(2 * piece, levels) + 2 * piece * sizeof(u32);
  return std::max({ntt_mul_memory_max(2 * n, levels), by_fft, by_pieces}) + bookkeeping;
}

}  // namespace vandrelith
