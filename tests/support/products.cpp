// Operands come from mt19937, seeded by the seed and the length. The schoolbook checks products of
// up to 65,536 word multiplications; larger ones are checked modulo the primes 2^32 - 5, 2^32 - 17
// and 2^32 - 65. Eight guard words of a fixed value lie on each side of an output.

#include "support/products.h"

#include <algorithm>
#include <random>

namespace vandrelith {
namespace {

// Builds operands, runs a caller's multiplier on them and judges the words it writes. For each
// pattern the entry points at the end make the operands and hand them to expect_product, which
// takes the whole product first, proves it independently, and then uses it as the reference for
// every truncated product. Outputs live in GuardedWords, whose destructor reports writes just
// outside the array.
constexpr u32 all_ones = ~u32{0};
constexpr usize guard_words = 8;
constexpr u32 guard_value = 0xA5C3F00D;
constexpr u64 max_schoolbook_steps = 1 << 16;

u32 word_at(WordSpan x, usize i) { return i < x.size() ? x[i] : 0; }

// For a prime 2^32 - c, a word that leaves the top comes back multiplied by c.
u64 residue(WordSpan x, u32 c) {
  // The bracket folds r to hi * c + lo, and the outer c stands for the shift by one word. With c
  // at most 65, r stays below 2^45, so nothing overflows, and one final remainder is enough.
  u64 r = 0;
  for (usize i = x.size(); i-- != 0;) r = ((r >> 32) * c + u32(r)) * c + x[i];
  return r % ((u64{1} << 32) - c);
}

// Sets only the runs of ones, so x must come in as zeros.
void fill_runs(Words* x, std::mt19937* random) {
  const u64 bits = 32 * u64{x->size()};
  const u64 longest = std::max<u64>(bits >> (1 + (*random)() % 4), 48);
  bool ones = (*random)() % 2;
  for (u64 bit = 0; bit < bits; ones = !ones) {
    const u64 end = std::min(bits, bit + 1 + (*random)() % longest);
    while (bit < end) {
      // Stops at a word's end, so count is 1 to 32 and neither shift reaches 32. A run from bit 40
      // to 100 sets 24 bits of word 1, all of word 2 and 4 of word 3.
      const u32 count = u32(std::min(32 - bit % 32, end - bit));
      if (ones) (*x)[usize(bit / 32)] |= all_ones >> (32 - count) << bit % 32;
      bit += count;
    }
  }
}

void expect_product(const Multiplier& multiply, const Words& a, const Words& b,
                    const std::vector<usize>& skips, Pattern pattern, u32 slack) {
  SCOPED_TRACE(testing::Message() << a.size() << " x " << b.size() << " words of pattern "
                                  << int(pattern));
  GuardedWords whole(a.size() + b.size());
  multiply(a, b, whole, 0);
  ASSERT_TRUE(is_product(a, b, whole.span()));
  for (const usize skip : skips) {
    // Each skip must be at most the length of the whole product, or this unsigned size wraps.
    GuardedWords high(a.size() + b.size() - skip);
    multiply(a, b, high, skip);
    ASSERT_TRUE(is_high_part(whole.span(), skip, high.span(), slack)) << "skip " << skip;
  }
}

}  // namespace

Words make_operand(usize n, Pattern pattern, u32 seed) {
  // An empty operand has no back() and would make the remainder below divide by zero.
  if (n == 0) return {};
  std::mt19937 random(seed * 1000003 + u32(n));
  Words x(n, pattern == Pattern::ones || pattern == Pattern::nearly_ones ? all_ones : 0);
  switch (pattern) {
    case Pattern::random: std::generate(x.begin(), x.end(), std::ref(random)); break;
    case Pattern::runs: fill_runs(&x, &random); break;
    case Pattern::ones: break;
    // The right side of an assignment is evaluated first, so the first draw is the value and the
    // second the index.
    case Pattern::nearly_ones: x[random() % n] = u32(random()); break;
    case Pattern::power_of_two: x.back() = u32{1} << random() % 32; break;
  }
  // Keeps the length at exactly n words when the pattern left the top word zero.
  if (x.back() == 0) x.back() = 1;
  return x;
}

Words without_all_ones(Words residue) {
  if (std::ranges::all_of(residue, [](u32 w) { return w == ~u32{0}; }))
    std::ranges::fill(residue, 0);
  return residue;
}

Words reference_product(WordSpan a, WordSpan b) {
  Words product(a.size() + b.size());
  for (usize i = 0; i < a.size(); ++i) {
    u64 carry = 0;
    for (usize j = 0; j < b.size(); ++j) {
      // At most (2^32 - 1)^2 + 2 * (2^32 - 1) = 2^64 - 1, so the sum just fits.
      carry += u64{a[i]} * b[j] + product[i + j];
      product[i + j] = u32(carry);
      carry >>= 32;
    }
    // Earlier rows end one word lower, so this plain store overwrites nothing.
    product[i + b.size()] = u32(carry);
  }
  return product;
}

GuardedWords::GuardedWords(usize n) : storage(n + 2 * guard_words, guard_value) {}

GuardedWords::~GuardedWords() {
  // Takes a forward or a reverse iterator, so the same check serves both ends.
  const auto intact = [](auto guard) {
    return std::all_of(guard, guard + guard_words, [](u32 word) { return word == guard_value; });
  };
  EXPECT_TRUE(intact(storage.begin())) << "written below the array";
  EXPECT_TRUE(intact(storage.rbegin())) << "written above the array";
}

u32* GuardedWords::data() { return storage.data() + guard_words; }

WordSpan GuardedWords::span() const {
  return WordSpan(storage).subspan(guard_words, storage.size() - 2 * guard_words);
}

Words GuardedWords::words() const { return Words(span().begin(), span().end()); }

testing::AssertionResult is_product(WordSpan a, WordSpan b, WordSpan product) {
  if (u64{a.size()} * b.size() <= max_schoolbook_steps) {
    return is_high_part(reference_product(a, b), 0, product, 0);
  }
  for (const u32 c : {5, 17, 65}) {
    const u64 prime = (u64{1} << 32) - c;
    // Both residues are below 2^32, so their product fits in 64 bits.
    if (residue(a, c) * residue(b, c) % prime != residue(product, c)) {
      return testing::AssertionFailure() << "the product is wrong modulo " << prime;
    }
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult is_high_part(WordSpan whole, usize skip, WordSpan high, u32 slack) {
  // A skip past the end leaves an empty span, whose words read as zeros.
  const WordSpan exact = whole.subspan(std::min(skip, whole.size()));
  // The shortfall is added back to `high` and carried upwards, after which all words must match.
  // With exact {1, 5} and high {0xFFFFFFFF, 4} it wraps to 2, giving word 1 and a carry that turns
  // 4 into 5. A shortfall beyond the slack is not added, so word 0 differs and fails.
  const u32 shortfall = word_at(exact, 0) - word_at(high, 0);
  u64 sum = shortfall <= slack ? shortfall : 0;
  // Runs one word past the longer span to catch a carry out of the top: high {0xFFFFFFFF} against
  // exact {0} matches in word 0 but fails in word 1, being too large.
  for (usize i = 0; i <= std::max(exact.size(), high.size()); ++i, sum >>= 32) {
    sum += word_at(high, i);
    if (u32(sum) != word_at(exact, i)) {
      return testing::AssertionFailure() << "word " << i << " of " << high.size() << " is "
                                         << word_at(high, i) << ", not " << word_at(exact, i);
    }
  }
  return testing::AssertionSuccess();
}

void expect_products(const Multiplier& multiply, usize a, usize b, const std::vector<usize>& skips,
                     std::span<const Pattern> patterns, u32 slack) {
  for (const Pattern pattern : patterns) {
    // Different seeds keep random operands of equal length from being the same number.
    expect_product(multiply, make_operand(a, pattern, 1), make_operand(b, pattern, 2), skips,
                   pattern, slack);
  }
}

void expect_squares(const Multiplier& square, usize n, const std::vector<usize>& skips,
                    std::span<const Pattern> patterns, u32 slack) {
  for (const Pattern pattern : patterns) {
    const Words x = make_operand(n, pattern);
    expect_product(square, x, x, skips, pattern, slack);
  }
}

}  // namespace vandrelith
