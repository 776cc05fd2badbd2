// The decimal digits of a binary integer, timed beside GMP's mpz_get_str on the same number in the
// same run. Both sides include their powers of ten: ours are the radix table, which the conversion
// of every computed constant builds first.
//
// The digits are checked against GMP's before the timing.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bignum/multiply.h"
#include "digits/radix_convert.h"
#include "digits/radix_estimates.h"
#include "gmp_words.h"
#include "transforms/fft/twiddles.h"

namespace vandrelith::bench {
namespace {

constexpr u64 digits = 10'000'000;
constexpr double target = 1.25;  // at most our time over GMP's

// The words of a binary integer of so many decimal digits.
constexpr u64 words_for_digits(u64 count) {
  return u64(double(count) / decimal_digits_per_word) + 1;
}

struct Ours {
  const Words& number;
  u32 levels;
  AllocationHeap heap;
  std::string text;

  Ours(const Words& words, u32 thread_mode) : number(words), levels(thread_mode) {
    const u64 w = number.size();
    const u64 stages =
        std::max(radix_normalize_ram_bytes(w, levels), radix_convert_ram_bytes(w, levels));
    heap_create(nullptr, &heap, stages + sizeof(u32) * (2 * w + decimal_words_for(w)) + (1 << 20));
  }
  Ours(const Ours&) = delete;
  ~Ours() { heap_destroy(&heap); }

  // The number is copied in before the clock starts, since the conversion uses it up.
  double run(bool keep_digits) {
    BigInt mantissa = bigint_allocate(&heap, number.size());
    std::ranges::copy(number, mantissa.words);
    bigint_trim(&mantissa);
    BigFloat x = {true, 0, mantissa};
    DecimalWords decimal;
    thread_levels = levels;
    const ScreenToFile quiet("/dev/null");
    const auto start = std::chrono::steady_clock::now();
    RadixTable table;
    radix_table_build(&heap, x, &table, ComputationMode::ram_only, levels);
    base_convert(&heap, &decimal, &x, decimal_digits_in(number.size()), &table, false,
                 ComputationMode::ram_only, levels);
    radix_table_destroy(&table);
    const double seconds = seconds_since(start);
    if (keep_digits) {
      DecimalDigitCursor cursor{decimal.words, decimal.count};
      text.resize(9 * decimal.count);
      decimal_cursor_read(&cursor, text.data(), text.size());
      text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
    }
    heap_aligned_free(decimal.words);
    return seconds;
  }
};

struct Gmp {
  mpz_t number;
  std::string text;

  explicit Gmp(const Words& words) {
    const Limbs limbs = to_limbs(words);
    mpz_init(number);
    mpz_import(number, limbs.size(), -1, sizeof(mp_limb_t), 0, 0, limbs.data());
    text.resize(mpz_sizeinbase(number, 10) + 2);
  }
  Gmp(const Gmp&) = delete;
  ~Gmp() { mpz_clear(number); }

  double run() {
    const auto start = std::chrono::steady_clock::now();
    mpz_get_str(text.data(), 10, number);
    const double seconds = seconds_since(start);
    text.resize(std::char_traits<char>::length(text.data()));
    return seconds;
  }
};

}  // namespace
}  // namespace vandrelith::bench

int main() {
  using namespace vandrelith;
  using namespace vandrelith::bench;
  std::printf("Decimal conversion of a random integer, the fastest of three runs\n");
  print_machine();
  std::printf("GMP:       %s\n\n", gmp_version);
  twiddles_init(twiddles_max_words);

  const Words number = random_words(words_for_digits(digits), 3);
  Ours ours(number, 0);
  Gmp gmp(number);
  ours.run(true);
  gmp.run();
  if (ours.text != gmp.text) {
    std::printf("The digits differ from GMP's.\n");
    return 1;
  }
  double our_time = 1e300, gmp_time = 1e300;
  for (int i = 0; i < 3; ++i) {
    our_time = std::min(our_time, ours.run(false));
    gmp_time = std::min(gmp_time, gmp.run());
  }
  const double ratio = our_time / gmp_time;
  TextTable table;
  table.add({"one thread", "digits", "vandrelith", "GMP", "ratio", "target", ""});
  table.add({"to decimal", std::to_string(gmp.text.size()), format_time(our_time),
             format_time(gmp_time), format_ratio(ratio), "<= " + format_ratio(target),
             ratio <= target ? "met" : "MISSED"});
  table.print();
  std::printf("\nLoad average at the end: %s\n", load_average().c_str());
  twiddles_free();
}
