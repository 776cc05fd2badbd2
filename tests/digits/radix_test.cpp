// The conversion to base 10^9 must give back, word for word, the decimal words from which a number
// was made by Horner's rule: at every small size, in runs of nines and zeros, for fractions, with
// threads and with disk swapping. Also its messages, its corrections and its memory.

#include <random>

#include "bignum/fft_mul.h"
#include "bignum/multiply.h"
#include "bignum/newton.h"
#include "bignum/ntt_mul.h"
#include "digits/radix_convert.h"
#include "digits/radix_divide.h"
#include "digits/radix_estimates.h"
#include "digits/radix_table.h"
#include "platform/build.h"
#include "runtime/console.h"
#include "support/harness.h"
#include "support/products.h"
#include "transforms/fft/twiddles.h"
#include "words/words.h"

namespace vandrelith {
namespace {

using testing::HasSubstr;
using enum ComputationMode;

constexpr u64 ample_heap = 32 << 20;

BigInt make_int(AllocationHeap* heap, WordSpan words) {
  BigInt x = bigint_allocate(heap, words.size());
  std::ranges::copy(words, x.words);
  bigint_trim(&x);
  return x;
}

Words take_words(AllocationHeap* heap, BigInt* x) {
  bigint_load(heap, x);
  Words words(x->words, x->words + x->length);
  bigint_release(x);
  return words;
}

Words from_decimal(WordSpan decimal) {
  Words binary;
  for (usize i = decimal.size(); i-- != 0;) {
    u32 carry = words_mul_u32_inplace(binary.data(), binary.size(), billion);
    carry += words_increment(binary.data(), binary.size(), decimal[i]);
    if (carry != 0) binary.push_back(carry);
  }
  return binary;
}

// Stretches of nines, zeros and random digits, of all lengths up to the whole.
Words decimal_runs(usize n, u32 seed) {
  std::mt19937 random(seed);
  Words words;
  while (words.size() < n) {
    const u32 kind = random() % 3;
    const usize longest = (n >> random() % 8) + 1;
    for (usize run = 1 + random() % longest; run != 0; --run) {
      words.push_back(kind == 0 ? 0 : kind == 1 ? billion - 1 : random() % billion);
    }
  }
  words.resize(n);
  words.back() = std::max(words.back(), u32{1});
  return words;
}

struct Setting {
  ComputationMode mode = ram_only;
  u32 levels = 0;
  u64 heap_bytes = ample_heap;
  bool secondary = false;
  u64 table_shortfall = 0;  // the table is built for this many words less
};

struct Conversion {
  Words words;
  i64 exponent;
  std::string screen;
};

// Converts mantissa * B^exponent to `digits`, by default all that it has.
Conversion convert(WordSpan mantissa, i64 exponent, Setting setting, u64 digits = 0) {
  const TestDirectory directory;
  TestHeap heap(setting.heap_bytes);
  thread_levels = setting.levels;
  twiddles_init(mantissa.size());
  BigFloat number = {true, exponent, make_int(heap, mantissa)};
  DecimalWords decimal;
  const std::string screen = output_of([&] {
    RadixTable table;
    bigfloat_set_aside(setting.mode, &number);
    BigFloat model = number;
    model.mantissa.length -= setting.table_shortfall;
    radix_table_build(heap, model, &table, setting.mode, setting.levels);
    base_convert(heap, &decimal, &number, digits ? digits : decimal_digits_in(mantissa.size()),
                 &table, setting.secondary, setting.mode, setting.levels);
    radix_table_destroy(&table);
  });
  thread_levels = 0;
  const Words words(decimal.words, decimal.words + decimal.count);
  heap_aligned_free(decimal.words);
  EXPECT_EQ(directory.file_count(), 0u);
  return {words, decimal.exponent, screen};
}

void expect_exact(const Words& decimal, std::initializer_list<u32> thread_modes) {
  const Words binary = from_decimal(decimal);
  for (const ComputationMode mode : {ram_only, basic_swap}) {
    for (const u32 levels : thread_modes) {
      const Conversion result = convert(binary, 0, {mode, levels, (1 << 20) + 400 * binary.size()});
      ASSERT_TRUE(result.words == decimal && result.exponent == 0)
          << decimal.size() << " words, mode " << u32(mode) << ", levels " << levels;
    }
  }
}

TEST(Radix, ConvertsEverySmallSizeExactly) {
  expect_exact({}, {0});
  for (u32 n = 1; n <= 140; n += n < 70 ? 1 : by_build(1, 7)) {
    Words power(n);
    power.back() = 1;
    for (const Words& decimal : {power, Words(n, billion - 1), decimal_runs(n, n)}) {
      expect_exact(decimal, {0});
    }
  }
}

TEST(Radix, ThreadsConvertLongRunsExactly) {
  for (const u32 n : {40u, 961u, by_build(5000u, 300u)}) {
    expect_exact(Words(n, billion - 1), {3});
    expect_exact(decimal_runs(n, n), {0, 1, 2, 3});
  }
}

// The smallest size at which both products of the top division run from disk.
TEST(Radix, ThreadsConvertThroughTheTransformsExactly) {
  if (!is_64_bit) GTEST_SKIP() << "The NTT starts at 500,000 words.";
  expect_exact(decimal_runs(40000, 5), {2});
}

TEST(Radix, FractionsAreRightToTheDigitsAskedFor) {
  for (const ComputationMode mode : {ram_only, basic_swap}) {
    for (const usize n : {2, 13, 14, 15, 100, by_build(3000, 200)}) {
      for (const Pattern pattern : all_patterns) {
        Words x = make_operand(n, pattern);
        const Conversion result = convert(x, 1 - i64(n), {mode});

        // The integer part, then one word of the fraction for each product by 10^9.
        Words expected = {x.back() % billion};
        if (x.back() >= billion) expected.push_back(x.back() / billion);
        for (i64 i = 0; i > result.exponent; --i) {
          expected.insert(expected.begin(), words_mul_u32_inplace(x.data(), n - 1, billion));
        }
        EXPECT_GE(-9 * result.exponent, i64(decimal_digits_in(n - 1)));
        EXPECT_EQ(result.words, expected) << n << " words";
      }
    }
  }
}

// The sizes are those at which the shorter number just fills its table.
TEST(Radix, ThreadsShareATableWithANumberThreeWordsLonger) {
  for (const usize n : {13, 27, 111, 447}) {
    const Words x(n + 3, ~u32{0});
    const i64 exponent = 1 - i64(x.size());
    EXPECT_EQ(convert(x, exponent, {.levels = 2, .table_shortfall = 3}).words,
              convert(x, exponent, {}).words);
  }
}

// 32 log10(2) / 9 times 121,016,541 is 129,527,498.000000009, so an integer of that many words
// whose top word is 2^32 - 801 or more has 129,527,499 words of base 10^9. The product in doubles
// gives one word less than the whole part there, the first length at which it does: without the
// second spare word the decimal words would not fit.
TEST(Radix, TheSecondSpareWordHoldsTheLastDecimalWord) {
  constexpr u64 length = 121'016'541;
  constexpr u64 needed = 129'527'499;
  EXPECT_EQ(u64(decimal_words_per_word * double(length)), needed - 2);
  EXPECT_EQ(decimal_words_for(length), needed);
}

TEST(Radix, ALargeExponentIsScaledDown) {
  const Words mantissa = make_operand(30);
  Words integer(100);
  integer.insert(integer.end(), mantissa.begin(), mantissa.end());
  const Words all = convert(integer, 0, {}).words;
  const Conversion top = convert(mantissa, 100, {});
  ASSERT_EQ(top.exponent, 107);
  EXPECT_EQ(top.words, Words(all.begin() + 107, all.end()));
}

TEST(Radix, SecondaryCuttingKeepsOneWordMore) {
  // Nine digits ask for p = 3 or 4 words, and the product keeps three more.
  for (const bool secondary : {false, true}) {
    const Conversion result = convert(Words(20, ~u32{0}), 0, {.secondary = secondary}, 9);
    const Words binary = from_decimal(result.words);
    EXPECT_EQ(std::ranges::count(binary, 0u), secondary ? 14 : 15);
    EXPECT_THAT(result.screen, HasSubstr(secondary ? "(Secondary Cutting Parameters):\n"
                                                   : "(Primary Cutting Parameters):\n"));
  }
}

TEST(Radix, ReportsItsStages) {
  const std::string screen = convert(make_operand(1000), 0, {}).screen;
  usize position = 0;
  for (const char* text : {"Constructing Base Conversion Table:\n", "Squaring      : ", "( 68 )",
                           "Inverting     : ", "( 164 )", "Time:    ", "Base Converting (",
                           "Normalizing      : ", "( 9,662 )", "Hashing Binary Digits...",
                           "Hashing Decimal Digits...", "Time:    "}) {
    position = screen.find(text, position);
    ASSERT_NE(position, std::string::npos) << text << " is missing from\n" << screen;
  }
  EXPECT_THAT(convert(make_operand(14), 0, {}).screen, testing::Not(HasSubstr("Squaring")));
}

Words entry_words(const BigFloat& x) {
  return Words(x.mantissa.words, x.mantissa.words + x.mantissa.length);
}

// The screen without its time.
std::string untimed(const std::string& screen) { return screen.substr(0, screen.rfind("Time:")); }

// With threads, in RAM, the reciprocals are formed side by side once the powers are made.
TEST(Radix, ThreadsBuildTheSameTablePackedAlike) {
  twiddles_init(by_build(40'000, 3'000));
  for (const u64 top : {1'000u, by_build(40'000u, 3'000u)}) {
    TestHeap heap(ample_heap);
    const BigFloat number = {.mantissa = {top, {}, {}, {}}};
    RadixTable serial, threaded;
    const u64 free_before = heap_free_space(heap);
    const std::string serial_screen =
        output_of([&] { radix_table_build(heap, number, &serial, ram_only, 0); });
    const u64 free_between = heap_free_space(heap);
    const std::string threaded_screen =
        output_of([&] { radix_table_build(heap, number, &threaded, ram_only, 3); });
    EXPECT_EQ(free_between - heap_free_space(heap), free_before - free_between)
        << top << " words: the threaded table is not packed like the serial one";
    EXPECT_EQ(untimed(threaded_screen), untimed(serial_screen));
    for (u32 i = 0; i < serial.shape.level_count; ++i) {
      for (const auto entry : {&RadixTable::power, &RadixTable::inverse}) {
        const BigFloat &a = (serial.*entry)[i], &b = (threaded.*entry)[i];
        EXPECT_EQ(a.exponent, b.exponent) << top << " words, level " << i;
        EXPECT_TRUE(entry_words(a) == entry_words(b)) << top << " words, level " << i;
      }
    }
    radix_table_destroy(&threaded);
    radix_table_destroy(&serial);
  }
}

// Heaps from about the least that the table needs up to room for every split: the smaller ones
// cannot split the highest reciprocal off and form it first, alone.
TEST(Radix, ThreadsBuildTheSameTableInAnyRoom) {
  const u64 top = by_build(40'000, 3'000);
  twiddles_init(top);
  const BigFloat number = {.mantissa = {top, {}, {}, {}}};
  TestHeap ample(ample_heap);
  RadixTable serial;
  const u64 free_before = heap_free_space(ample);
  output_of([&] { radix_table_build(ample, number, &serial, ram_only, 0); });
  const u64 table_bytes = free_before - heap_free_space(ample);
  const u32 highest = serial.shape.level_count - 1;
  const u64 least = table_bytes + radix_inverse_bytes(serial, 0, highest, 3);
  for (u64 bytes = least; bytes < 3 * least; bytes += least / 32) {
    TestHeap heap(bytes);
    const u64 room = heap_free_space(heap);
    RadixTable threaded;
    output_of([&] { radix_table_build(heap, number, &threaded, ram_only, 3); });
    EXPECT_EQ(room - heap_free_space(heap), table_bytes) << bytes << " bytes: not packed";
    for (u32 i = 0; i <= highest; ++i) {
      EXPECT_TRUE(entry_words(threaded.inverse[i]) == entry_words(serial.inverse[i]))
          << bytes << " bytes, level " << i;
    }
    radix_table_destroy(&threaded);
  }
  radix_table_destroy(&serial);
}

// The room that a half is given where the threads form the reciprocals side by side: levels
// [0, i] one after the other, for a table built for `top` words.
void expect_reciprocals_fit(u64 top) {
  twiddles_init(top);
  TestHeap heap(std::max<u64>(ample_heap, 64 * top));
  RadixTable table;
  output_of([&] { radix_table_build(heap, {.mantissa = {top, {}, {}, {}}}, &table, ram_only, 0); });
  for (u32 i = 0; i < table.shape.level_count; ++i) {
    for (const u32 levels : {0u, 2u, 7u}) {
      TestHeap room(radix_inverse_bytes(table, 0, i, levels));
      std::array<BigFloat, RadixTable::max_levels> inverses;
      for (u32 j = 0; j <= i; ++j) {
        const u64 words = u64(bigfloat_top(table.power[j])) + 4;
        bigfloat_reciprocal(room, &table.power[j], &inverses[j], words, levels, false);
        EXPECT_TRUE(entry_words(inverses[j]) == entry_words(table.inverse[j]))
            << top << " words, level " << j;
      }
      for (u32 j = i + 1; j-- != 0;) bigfloat_release(&inverses[j]);
    }
  }
  radix_table_destroy(&table);
}

TEST(Radix, EachReciprocalFitsTheRoomThatItIsGiven) {
  expect_reciprocals_fit(by_build(40'000, 3'000));
}

TEST(RadixLong, EachReciprocalFitsTheRoomThatItIsGiven) {
  for (const u64 top : {by_build(400'000u, 30'000u), by_build(3'000'000u, 300'000u)}) {
    expect_reciprocals_fit(top);
  }
}

// Divides B^top by the table's highest power, 10^72 for 14 words, with a reciprocal that puts the
// estimate `error` units off, in its word `word`, and returns the remainder followed by the
// quotient.
Words divide_with_error(ComputationMode mode, int error, usize top = 14, usize word = 0) {
  TestHeap heap(ample_heap);
  twiddles_init(top);
  RadixTable table;
  radix_table_build(heap, {.mantissa = {top, {}, {}, {}}}, &table, ram_only, 0);
  print("|");
  const int level = int(table.shape.level_count) - 1;
  const usize half = radix_level_words(table, level);
  Words n(2 * half);
  n[top] = 1;
  BigFloat* const inverse = &table.inverse[level];
  inverse->mantissa.words[-inverse->exponent - i64(top) + i64(word)] += error;

  if (mode == ram_only) {
    divide_and_modulus_ram(heap, n, level, &table, 0);
  } else {
    BigInt remainder = make_int(heap, n), quotient;
    divide_and_modulus_swap(heap, &remainder, &quotient, level, &table, 0);
    n.assign(2 * half, 0);
    std::ranges::copy(take_words(heap, &remainder), n.begin());
    std::ranges::copy(take_words(heap, &quotient), n.begin() + half);
  }
  radix_table_destroy(&table);
  return n;
}

TEST(Radix, MendsAQuotientThatIsSlightlyOffAndStopsOtherwise) {
  const TestDirectory directory;
  Words right;
  output_of([&] { right = divide_with_error(ram_only, 0); });
  const std::pair<int, const char*> cases[] = {
      {0, ""},
      {1, "Quotient overshoot\n"},
      {-1, "Quotient undershoot\n"},
      {-2, "Quotient undershoot\nQuotient undershoot x 2\n"},
  };
  for (const auto& c : cases) {
    for (const ComputationMode mode : {ram_only, basic_swap}) {
      EXPECT_THAT(output_of([&] { EXPECT_EQ(divide_with_error(mode, c.first), right); }),
                  testing::EndsWith(std::string("|") + (mode == ram_only ? "" : c.second)));
    }
  }
  EXPECT_STOP(divide_with_error(ram_only, 2), 1, "More than 1 add-back is needed.");
  EXPECT_STOP(divide_with_error(ram_only, -3), 1, "More than 2 corrections are needed.");
}

// The m of the product modulo B^m -+ 1 that divides B^top by the highest power in RAM.
usize wrapped_words(usize top) {
  TestHeap heap(ample_heap);
  RadixTable table;
  output_of([&] { radix_table_build(heap, {.mantissa = {top, {}, {}, {}}}, &table, ram_only, 0); });
  const u64 words = table.power[table.shape.level_count - 1].mantissa.length + 2;
  radix_table_destroy(&table);
  return usize(words - 2 >= multiply_tuning.ntt_mul_min ? ntt_cyclic_words(words)
                                                        : fft_negacyclic_words(words));
}

// RAM takes the remainder modulo B^m + 1 in the FFT's range and modulo B^m - 1 in the NTT's, and
// must tell an overshoot from an undershoot; the disk still takes the whole product, and so checks
// the quotient. A quotient that is wrong in its word m moves the residue by a multiple of the
// power only, which the check modulo a prime catches, and then the whole product stops the run as
// before.
TEST(Radix, MendsAQuotientThatIsSlightlyOffAlsoWhereTheRemainderIsWrapped) {
  // The power's mantissa is 0.7 of its length; the rest is its factor 2^(9n), in the exponent.
  const auto mantissa = [](usize top) {
    return 0.69 * double(radix_top_power_words(radix_shape(top)));
  };
  static_assert(mantissa(400) > multiply_tuning.fft_mul_min);
  static_assert(!is_64_bit || mantissa(40000) > multiply_tuning.ntt_mul_min);
  const TestDirectory directory;
  for (const usize top : {usize{400}, usize{40000}}) {
    if (top == 40000 && !is_64_bit) continue;  // the NTT starts at 500,000 words
    Words right;
    output_of([&] { right = divide_with_error(basic_swap, 0, top); });
    for (const int error : {0, 1, -1, -2}) {
      output_of([&] { EXPECT_EQ(divide_with_error(ram_only, error, top), right) << error; });
    }
    EXPECT_STOP(divide_with_error(ram_only, 2, top), 1, "More than 1 add-back is needed.");
    EXPECT_STOP(divide_with_error(ram_only, -3, top), 1, "More than 2 corrections are needed.");
    const usize m = wrapped_words(top);
    EXPECT_STOP(divide_with_error(ram_only, 1, top, m), 1, "More than 1 add-back is needed.");
    EXPECT_STOP(divide_with_error(ram_only, -1, top, m), 1, "More than 2 corrections are needed.");
  }
}

// Dividends whose lower half, in decimal, is all zeros or all nines: the quotient is an integer or
// one unit short of one, where the estimate may land on either side and the remainder on the edges
// of its range (0, -1, -power, power and 3 power - 1).
TEST(Radix, ConvertsHalvesOfZerosAndNinesExactlyWhereTheRemainderIsWrapped) {
  for (const usize top : {usize{400}, usize{by_build(40000, 400)}}) {
    const RadixShape shape = radix_shape(top);
    const usize half = usize(shape.level0_words << (shape.level_count - 1));
    for (const u32 low : {0u, billion - 1}) {
      Words decimal(half, low);
      const Words upper = decimal_runs(decimal_words_for(top) - half, u32(top));
      decimal.insert(decimal.end(), upper.begin(), upper.end());
      const Words binary = from_decimal(decimal);
      const RadixShape made = radix_shape(binary.size());
      ASSERT_EQ(made.level0_words << (made.level_count - 1), half) << "the halves must meet";
      const Conversion result = convert(binary, 0, {ram_only, 0, (1 << 20) + 400 * binary.size()});
      EXPECT_TRUE(result.words == decimal && result.exponent == 0) << top << " words, " << low;
    }
  }
}

TEST(Radix, EstimatesTheDisk) {
  const u64 rows[][3] = {{0, 0, 0}, {1000, 18'632, 24'720}, {1'000'000, 18'821'604, 25'120'004}};
  for (const auto& [w, normalize, convert] : rows) {
    EXPECT_EQ(radix_normalize_disk_bytes(w), normalize);
    EXPECT_EQ(radix_convert_disk_bytes(w), convert);
  }
}

// A computed constant has a few words more than the size that the estimates are given.
void expect_fit(usize w, u32 levels) {
  const u64 bytes =
      std::max(radix_normalize_ram_bytes(w, levels), radix_convert_ram_bytes(w, levels));
  const Words x = make_operand(w + 13);
  const Conversion result =
      convert(x, -i64(w + 12), {ram_only, levels, bytes}, decimal_digits_in(w));
  EXPECT_EQ(result.words[usize(-result.exponent)], x.back() % billion);
}

TEST(Radix, FitsTheHeapThatItAsksFor) {
  for (u32 levels = 0; levels <= max_threading_mode; ++levels) {
    for (const usize w : {3, 100, by_build(2600, 300)}) expect_fit(w, levels);
  }
}

TEST(RadixLong, FitsTheHeapThatItAsksFor) {
  for (u32 levels = 0; levels <= max_threading_mode; ++levels) {
    for (usize w = 10; w < by_build(500'000u, 3000u); w = w * 9 / 4) expect_fit(w, levels);
  }
}

TEST(DecimalDigitCursor, GivesNineDigitsAWordAndThenZerosInBlocksOfAnySize) {
  const u32 words[] = {999'999'999, 0, 123'456'789, 4'005'006};
  const std::string expected = "004005006123456789000000000999999999" + std::string(24, '0');
  for (const usize block : {1, 2, 4, 10, 20, 60}) {
    DecimalDigitCursor cursor = {words, std::size(words)};
    std::string digits(expected.size() + 1, '#');
    for (usize i = 0; i < expected.size(); i += block) {
      decimal_cursor_read(&cursor, &digits[i], block);
      ASSERT_EQ(digits[i + block], '#');
    }
    EXPECT_EQ(digits, expected + '#');
  }
}

}  // namespace
}  // namespace vandrelith
