// The transforms against the definition and their inverses, the columns that fit the cache, the
// refusal of an array beyond the address space, the sink's windows, the same words at every depth,
// and the error signal, which one wrong bit in an element product raises and nothing else does.

#include "ntt_reference.h"
#include "support/harness.h"
#include "transforms/ntt/four_step.h"
#include "transforms/ntt/transform.h"

namespace vandrelith {
namespace {

// Only the low `bits` bits take part: with 3 bits, position 3 (011) gives 6 (110).
usize bit_reversed(usize position, u32 bits) {
  usize k = 0;
  for (u32 i = 0; i < bits; ++i) k |= (position >> i & 1) << (bits - 1 - i);
  return k;
}

// The forward transform works in place and leaves the value at point k in the slot whose index is
// k with its bits reversed, multiplied by root_power(k * offset). The inverse takes that order and
// the same offset, but leaves each element multiplied by the length, as the last loop expects.
void check_against_definition(usize n, u32 log2_length, usize offset) {
  SCOPED_TRACE(testing::Message() << "n " << n << ", L " << log2_length << ", offset " << offset);
  TestArray x(n, log2_length);
  const usize length = x.array.length();
  const std::vector<Residue> awkward = awkward_elements(n);
  std::vector<Residue> input;
  for (usize j = 0; j < length; ++j) {
    input.push_back(j % 3 ? awkward[j % 7] : Residue(make_operand(n, Pattern::random, u32(j)), n));
    x.set(j, input[j].words);
  }

  ntt_transform<NttDirection::forward>(x.array, offset, x.scratch);
  // Each position costs a full evaluation, so at most 16 are tried: a length of 512 steps by 33,
  // from 0 to 495, while lengths below 16 step by 1 and try every position.
  for (usize position = 0; position < length; position += length / 16 + 1) {
    const usize k = bit_reversed(position, log2_length);
    const Residue point = root_power(k * x.array.root(), n);
    // Horner's rule from the last element down; the loop's test lowers j before the body runs, so
    // the first element added is input[length - 2].
    Residue value = input.back();
    for (usize j = length - 1; j-- > 0;) value = value * point + input[j];
    ASSERT_EQ(x.get(position), (value * root_power(k * offset, n)).words) << position;
  }

  ntt_transform<NttDirection::inverse>(x.array, offset, x.scratch);
  for (usize j = 0; j < length; ++j) {
    ASSERT_EQ(x.get(j), (input[j] * power_of_two(log2_length, n)).words) << j;
  }
}

TEST(NttTransform, AgreesWithTheDefinitionAndInverts) {
  for (const usize n : {4, 12, 16}) {
    // The length has to divide 128 * n, so n = 12 stops at 2^9, where the root is 3, and n = 16
    // goes on to 2^11, where it is 1.
    for (u32 log2_length = 1; 128 * n % (usize{1} << log2_length) == 0; ++log2_length) {
      const usize root = 128 * n >> log2_length;
      check_against_definition(n, log2_length, 0);
      if (log2_length > 1) check_against_definition(n, log2_length, root - 1);
    }
  }
}

TEST(NttTransform, ColumnsFitTheCache) {
  // The first two answers are half the log2 length, rounded down. Half of 18 would be 9, but 2^9
  // elements of 4096 words take 8 MiB, so larger elements get shorter columns.
  EXPECT_EQ(ntt_column_log2(5, 4), 2);
  EXPECT_EQ(ntt_column_log2(15, 256), 7);
  EXPECT_EQ(ntt_column_log2(18, 4096), by_build(7, 6));
  EXPECT_EQ(ntt_column_log2(18, 100'000), 2);
}

TEST(NttTransform, RefusesAnArrayBeyondTheAddressSpace) {
  // The third field times 2^10 elements is about twice the largest usize. The pointers can be null
  // because the refusal has to come before any memory is touched.
  const NttArray array{nullptr, 8, ~usize{0} / 512, 10};
  EXPECT_STOP(ntt_forward_parallel(array, nullptr, 0), 1, "Architectural Limit Exceeded");
}

// Coefficients as large as the sink admits, their sum in `end` words, and their transform.
struct Coefficients {
  usize chunk;
  Words sum;
  Words transformed;

  Coefficients(TestArray* x, usize end, Pattern pattern) : chunk(x->array.n / 2 - 1), sum(end) {
    for (usize j = 0; j < x->array.length(); ++j) {
      // Words left below `end` with the top one kept free for carries. The inner min stops the
      // unsigned difference from wrapping: with chunk 5 and end 21, element 3 has room for 5
      // words, and elements from 4 on are empty.
      const usize room = end - 1 - std::min(end - 1, j * chunk);
      const usize words = std::min(x->array.n - 1, room);
      const Words coefficient = words == 0 ? Words{} : make_operand(words, pattern, u32(j));
      x->set(j, coefficient);
      accumulate(&sum, coefficient, j * chunk);
    }
    ntt_forward_parallel(x->array, x->scratch, 0);
    // Kept as a copy so that each window can start from the same transform, whatever the inverse
    // before it left in the array.
    transformed = x->storage.words();
  }

  Words window(TestArray* x, usize start, u32 depth) const {
    std::ranges::copy(transformed, x->array.data);
    GuardedWords out(sum.size() - start);
    EXPECT_FALSE(ntt_inverse_to_words_parallel({out, start, sum.size(), chunk}, x->array,
                                               x->scratch, depth));
    return out.words();
  }
};

TEST(NttSink, AddsUpEveryWindow) {
  for (const u32 log2_length : {1, 3, 4, 5, 6}) {
    TestArray x(12, log2_length);
    const usize capacity = usize{5} << log2_length;
    for (const usize end : {capacity, capacity - 1, capacity - 4, capacity / 2 + 1}) {
      for (const Pattern pattern : {Pattern::ones, Pattern::runs}) {
        const Coefficients coefficients(&x, end, pattern);
        // Tries every start up to 50, then widens the step: 13 words from 50, 25 from 102.
        for (usize start = 0; start < end; start += start / 50 * 12 + 1) {
          // A window from word 0 leaves nothing out and gets no allowance; one that starts higher
          // is compared with an allowance of 2.
          ASSERT_TRUE(is_high_part(coefficients.sum, start, coefficients.window(&x, start, 0),
                                   start == 0 ? 0 : 2))
              << "L " << log2_length << ", window " << start << " to " << end;
        }
      }
    }
  }
}

// The first shape has few large elements, whose single columns are split again. The others are
// large enough for rows, columns and both fused passes to be split.
struct Shape {
  usize n;
  u32 log2_length;
};
// For n = 100 the log2 length can go no higher, since 128 * 100 is 25 * 2^9.
constexpr Shape threaded_shapes[] = {{16'384, 5}, {2048, 9}, {100, 9}};

TEST(NttThreads, GiveTheSameWordsAtEveryDepth) {
  for (const auto [n, log2_length] : threaded_shapes) {
    SCOPED_TRACE(n);
    TestArray x(n, log2_length, 4);
    const usize chunk = n / 2 - 1;
    const usize capacity = chunk << log2_length;
    const Words operand = make_operand(capacity * 2 / 3, Pattern::runs);
    const NttSource source{operand.data(), operand.size(), chunk};

    for (usize j = 0; j < x.array.length(); ++j) {
      // The operand fills two thirds of the capacity, so `at` is held to its end and the later
      // elements are empty. In the first shape element 21 gets the last 2730 words and element 22
      // none.
      const usize at = std::min(j * chunk, operand.size());
      x.set(j, WordSpan(operand).subspan(at, std::min(chunk, operand.size() - at)));
    }
    ntt_forward_parallel(x.array, x.scratch, 4);
    const Words transformed = x.storage.words();
    // The inverse overwrites the transform, so `transformed` has to be copied first.
    ntt_inverse_parallel(x.array, x.scratch, 0);
    const Words restored = x.storage.words();
    for (const u32 depth : {0, 1, 4}) {
      ntt_forward_from_words_parallel(source, x.array, x.scratch, depth);
      ASSERT_TRUE(x.storage.words() == transformed) << depth;
      ntt_inverse_parallel(x.array, x.scratch, depth);
      ASSERT_TRUE(x.storage.words() == restored) << depth;
    }

    const Coefficients coefficients(&x, capacity - 3, Pattern::nearly_ones);
    const usize start = capacity / 8 + 1;  // just above the border of two chains
    const Words high = coefficients.window(&x, start, 0);
    EXPECT_TRUE(is_high_part(coefficients.sum, start, high, 2));
    // The high words may differ slightly from the exact sum, but not from one depth to another.
    EXPECT_TRUE(coefficients.window(&x, start, 3) == high);
    EXPECT_TRUE(coefficients.window(&x, 0, 2) == coefficients.sum);
  }
}

TEST(NttThreads, ReportABadElementFromAnyRange) {
  TestArray x(2048, 8, 2);
  const usize chunk = 1023;
  Words out(chunk << 8);
  for (const usize bad : {0, 17, 111, 254}) {
    for (usize j = 0; j < x.array.length(); ++j) x.set(j, {});
    // Sets the top word of an element, one word more than the n - 1 words a coefficient may fill.
    // The others are cleared again each time, so the signal can come only from this one.
    x.array[bad][2047] = 1;
    ntt_forward_parallel(x.array, x.scratch, 2);
    EXPECT_TRUE(
        ntt_inverse_to_words_parallel({out.data(), 0, out.size(), chunk}, x.array, x.scratch, 2))
        << bad;
  }
}

// With a root of 8 words, seven in eight of these faults never reach the top word of a coefficient.
TEST(NttErrorSignal, CatchesASingleWrongBitInAnElementProductAndNothingElse) {
  constexpr usize n = 128, chunk = 63;
  TestArray x(n, 5);
  for (const Pattern pattern : {Pattern::random, Pattern::ones}) {
    // Sixteen pieces, the last of 7 words, so the square has 31 coefficients and does not wrap
    // round the 32 elements.
    const Words a = make_operand(15 * chunk + 7, pattern);
    ntt_forward_from_words({a.data(), a.size(), chunk}, x.array, x.scratch);
    for (usize j = 0; j < x.array.length(); ++j) {
      const Residue element(x.get(j), n);
      x.set(j, (element * element).words);
    }
    const Words squares = x.storage.words();
    for (const usize start : {usize{0}, a.size()}) {
      GuardedWords out(2 * a.size() - start);
      const NttSink sink{out, start, 2 * a.size(), chunk};
      std::ranges::copy(squares, x.array.data);
      ASSERT_FALSE(ntt_inverse_to_words_parallel(sink, x.array, x.scratch, 0));
      EXPECT_TRUE(is_high_part(reference_product(a, a), start, out.span(), 2));
      // A step of 41 shares no factor with 31 or 32, so the faults reach each of the elements 0 to
      // 30 and every bit of a word. Bit 41, for example, is bit 9 of word 1 in element 10.
      for (usize bit = 0; bit < 32 * n; bit += 41) {
        std::ranges::copy(squares, x.array.data);
        x.array[bit % 31][bit / 32] ^= u32{1} << bit % 32;
        ASSERT_TRUE(ntt_inverse_to_words_parallel(sink, x.array, x.scratch, 0)) << bit;
      }
    }
  }
}

}  // namespace
}  // namespace vandrelith
