// Detect-and-retry, with the NTT's products made to fail their check on demand. A product that is
// to fail is still computed, so that the retries start from what a real failure leaves behind,
// and its output is then spoilt.

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "bignum/ecc.h"
#include "bignum/multiply.h"
#include "bignum/ntt_core.h"
#include "bignum/ntt_mul.h"
#include "bignum/ntt_swap.h"
#include "platform/build.h"
#include "support/harness.h"
#include "support/products.h"
#include "words/fold.h"

namespace vandrelith {
namespace {

// How many of this thread's next NTT products fail, and a number whose words must not change
// while they run (another thread could be reading it).
thread_local int failures_to_inject = 0;
// An entry points to the BigInt itself and not to its words, so it has to be cleared before that
// BigInt goes out of scope. Being thread_local, the list must be filled on the thread that
// multiplies.
thread_local std::vector<std::pair<const BigInt*, Words>> watched;

// Reads value.size() words from number->words, so a watched number has to stay in memory, at no
// less than its original length, for as long as it is listed.
void expect_watched_unchanged() {
  for (const auto& [number, value] : watched) {
    EXPECT_TRUE(std::equal(value.begin(), value.end(), number->words)) << "an operand changed";
  }
}

// Takes the verdict of a product that has already run, since the real call is evaluated as the
// argument. With nothing pending that verdict passes through unchanged. Otherwise one pending
// failure is used up, whatever the verdict was.
bool injected(bool sound, u32* out, usize count) {
  // The check comes before the early return, so the attempt that succeeds is examined too. A retry
  // that doubled an operand in place would show up here.
  expect_watched_unchanged();
  if (failures_to_inject == 0) return sound;
  --failures_to_inject;
  // The whole result is overwritten, so a caller that kept it in spite of the verdict would fail
  // the later comparison.
  if (out) std::fill_n(out, count, 0xDEADBEEF);
  return false;
}

}  // namespace

#ifdef __x86_64__
// The Itanium C++ ABI's letters for usize and u64: m is unsigned long, j unsigned int and y
// unsigned long long. The strings below have to match the mangled names exactly, so a change to a
// wrapped function's parameters must be repeated here.
#define VL_SIZE "m"
#define VL_WIDE "m"
#else
#define VL_SIZE "j"
#define VL_WIDE "y"
#endif
// The namespace and the types built up here are numbered for later reference: S_ is the namespace,
// S0_ the heap, S1_ a pointer to it, S2_ const u32, and S3_ const u32*.
#define VL_IN_RAM "PNS_14AllocationHeapEPKj"
// Here S2_ is SwapFileSet, S3_ its const form and S4_ the reference to that, so S4_ stands for
// each further file set.
#define VL_ON_DISK "PNS_14AllocationHeapERKNS_11SwapFileSetE"
#define VL_TAIL "PKNS_13TwiddleTablesEj"
#define VL_SQUARE_HIGH "_ZN10vandrelith15ntt_square_highE" VL_IN_RAM VL_SIZE "Pj" VL_SIZE VL_TAIL
// S3_ repeats const u32* for the second operand. Another compound type earlier in the parameter
// list would shift these numbers.
#define VL_MUL_N_HIGH \
  "_ZN10vandrelith14ntt_mul_n_highE" VL_IN_RAM "S3_" VL_SIZE "Pj" VL_SIZE VL_TAIL
#define VL_MUL_HIGH \
  "_ZN10vandrelith12ntt_mul_highE" VL_IN_RAM VL_SIZE "S3_" VL_SIZE "Pj" VL_SIZE VL_TAIL
#define VL_MUL_CYCLIC \
  "_ZN10vandrelith14ntt_mul_cyclicE" VL_IN_RAM VL_SIZE "S3_" VL_SIZE "Pj" VL_WIDE VL_TAIL
// The name comes in as an argument because the plain and the small variant have the same
// parameters.
#define VL_SQUARE_SWAP(name) name VL_ON_DISK VL_WIDE "S4_P" VL_WIDE VL_WIDE VL_TAIL
#define VL_MUL_SWAP(name) name VL_ON_DISK VL_WIDE "S4_" VL_WIDE "S4_P" VL_WIDE VL_WIDE VL_TAIL
// S4_ is u32*, first spelt out as Pj for the first output. The return type is not part of such a
// name, so a change to it would still link, and the alias MulPair has to be kept in step by hand.
#define VL_MUL_PAIR                                                                     \
  "_ZN10vandrelith17ntt_mul_pair_coreE" VL_IN_RAM VL_SIZE "S3_" VL_SIZE "PjS3_" VL_SIZE \
  "S4_PKNS_13TwiddleTablesENS_9NttParamsEj"

using SquareHigh = bool(AllocationHeap*, const u32*, usize, u32*, usize, const TwiddleTables*, u32);
using MulNHigh = bool(AllocationHeap*, const u32*, const u32*, usize, u32*, usize,
                      const TwiddleTables*, u32);
using MulHigh = bool(AllocationHeap*, const u32*, usize, const u32*, usize, u32*, usize,
                     const TwiddleTables*, u32);
using MulCyclic = bool(AllocationHeap*, const u32*, usize, const u32*, usize, u32*, u64,
                       const TwiddleTables*, u32);
using SquareSwap = bool(AllocationHeap*, const SwapFileSet&, u64, const SwapFileSet&, u64*, u64,
                        const TwiddleTables*, u32);
using MulSwap = bool(AllocationHeap*, const SwapFileSet&, u64, const SwapFileSet&, u64,
                     const SwapFileSet&, u64*, u64, const TwiddleTables*, u32);
using MulPair = NttPairChecks(AllocationHeap*, const u32*, usize, const u32*, usize, u32*,
                              const u32*, usize, u32*, const TwiddleTables*, NttParams, u32);

// Each wrapped function, and its real self.
#define VL_WRAP(Type, name, symbol)       \
  Type real_##name asm("__real_" symbol); \
  Type wrap_##name asm("__wrap_" symbol);

// These names rely on the linker's --wrap option, given for each symbol: calls from other objects
// then arrive at __wrap_ and the genuine function is reached as __real_. The wrappers stand
// between the two unnamed namespaces because they need external linkage for the linker to find
// them.
VL_WRAP(SquareHigh, square_high, VL_SQUARE_HIGH)
VL_WRAP(MulNHigh, mul_n_high, VL_MUL_N_HIGH)
VL_WRAP(MulHigh, mul_high, VL_MUL_HIGH)
VL_WRAP(MulCyclic, mul_cyclic, VL_MUL_CYCLIC)
VL_WRAP(SquareSwap, square_swap, VL_SQUARE_SWAP("_ZN10vandrelith15ntt_square_swapE"))
VL_WRAP(SquareSwap, square_swap_small, VL_SQUARE_SWAP("_ZN10vandrelith21ntt_square_swap_smallE"))
VL_WRAP(MulSwap, mul_swap, VL_MUL_SWAP("_ZN10vandrelith12ntt_mul_swapE"))
VL_WRAP(MulSwap, mul_swap_small, VL_MUL_SWAP("_ZN10vandrelith18ntt_mul_swap_smallE"))
VL_WRAP(MulPair, mul_pair, VL_MUL_PAIR)

bool wrap_square_high(AllocationHeap* heap, const u32* x, usize a, u32* out, usize skip,
                      const TwiddleTables* tables, u32 levels) {
  // The count is what the product delivers, from word `skip` up: for a = 100 and skip = 30 it is
  // 170 words. Filling 2 * a words would run past the end of such an output.
  return injected(real_square_high(heap, x, a, out, skip, tables, levels), out, 2 * a - skip);
}

bool wrap_mul_n_high(AllocationHeap* heap, const u32* x, const u32* y, usize n, u32* out,
                     usize skip, const TwiddleTables* tables, u32 levels) {
  return injected(real_mul_n_high(heap, x, y, n, out, skip, tables, levels), out, 2 * n - skip);
}

bool wrap_mul_high(AllocationHeap* heap, const u32* x, usize a, const u32* y, usize b, u32* out,
                   usize skip, const TwiddleTables* tables, u32 levels) {
  return injected(real_mul_high(heap, x, a, y, b, out, skip, tables, levels), out, a + b - skip);
}

bool wrap_mul_cyclic(AllocationHeap* heap, const u32* x, usize a, const u32* y, usize b, u32* out,
                     u64 words, const TwiddleTables* tables, u32 levels) {
  // The residue fills the size that ntt_cyclic_words makes of the request, not `words` itself, so
  // that is the extent to spoil.
  return injected(real_mul_cyclic(heap, x, a, y, b, out, words, tables, levels), out,
                  usize(ntt_cyclic_words(words)));
}

bool wrap_square_swap(AllocationHeap* heap, const SwapFileSet& x, u64 a, const SwapFileSet& out,
                      u64* length, u64 skip, const TwiddleTables* tables, u32 levels) {
  // The result is in files, so there is no buffer to fill. Just the verdict is changed, and the
  // files and *length stay as the real product left them.
  return injected(real_square_swap(heap, x, a, out, length, skip, tables, levels), nullptr, 0);
}

bool wrap_square_swap_small(AllocationHeap* heap, const SwapFileSet& x, u64 a,
                            const SwapFileSet& out, u64* length, u64 skip,
                            const TwiddleTables* tables, u32 levels) {
  // The small variants draw on the same count, so a test need not know which of the two routines a
  // product on disk goes to.
  return injected(real_square_swap_small(heap, x, a, out, length, skip, tables, levels), nullptr,
                  0);
}

bool wrap_mul_swap(AllocationHeap* heap, const SwapFileSet& x, u64 a, const SwapFileSet& y, u64 b,
                   const SwapFileSet& out, u64* length, u64 skip, const TwiddleTables* tables,
                   u32 levels) {
  return injected(real_mul_swap(heap, x, a, y, b, out, length, skip, tables, levels), nullptr, 0);
}

bool wrap_mul_swap_small(AllocationHeap* heap, const SwapFileSet& x, u64 a, const SwapFileSet& y,
                         u64 b, const SwapFileSet& out, u64* length, u64 skip,
                         const TwiddleTables* tables, u32 levels) {
  return injected(real_mul_swap_small(heap, x, a, y, b, out, length, skip, tables, levels), nullptr,
                  0);
}

// Each product of the pair fails in turn, the first first.
NttPairChecks wrap_mul_pair(AllocationHeap* heap, const u32* b, usize nb, const u32* a1, usize n1,
                            u32* out1, const u32* a2, usize n2, u32* out2,
                            const TwiddleTables* tables, NttParams params, u32 levels) {
  // Both products are finished before either verdict is touched, as the transform of b serves the
  // two of them.
  const NttPairChecks checks =
      real_mul_pair(heap, b, nb, a1, n1, out1, a2, n2, out2, tables, params, levels);
  // One pending failure spoils the first product alone and two spoil both. A third is left for
  // whichever wrapped product runs next, which is how a test makes a retry fail.
  const bool first = injected(checks.first, out1, n1 + nb);
  return {first, injected(checks.second, out2, n2 + nb)};
}

namespace {

// The tests compare the captured output with these texts character by character, so the line
// breaks at both ends count as well.
constexpr const char* first_failure =
    "\n\nMultiplication Failure: Re-attempting with same parameters...\n";
constexpr const char* second_success =
    "\nSecond Attempt Succeeded with same parameters.\n"
    "Most likely a hardware error... Please check your hardware.\n"
    "Continuing...\n\n";
constexpr const char* second_failure =
    "\n\nSecond Attempt Failed: Possible Software Bug.\n"
    "Re-attempting with different parameters...\n";
constexpr const char* third_success =
    "\nThird Attempt Succeeded with different parameters.\n"
    "Most likely a software error... Please report this bug.\n"
    "Continuing...\n\n";

// The smallest operands that the NTT multiplies.
constexpr usize n = multiply_tuning.ntt_mul_min;
// 32 MiB. The cast comes before the shift so that the arithmetic is done in 64 bits.
constexpr u64 heap_bytes = u64{32} << 20;

// vandrelith32 multiplies by the NTT only from 500000 words, which take seconds each under
// emulation. The retries are the same code in both programs.
struct Ecc : testing::Test {
  // GTEST_SKIP returns from SetUp, so on 32 bits the tables are not set up and the test body does
  // not run. The destructor still does.
  void SetUp() override {
    if (!is_64_bit) GTEST_SKIP();
    // The count is global and outlives a test. One test also replaces it with ecc_disabled, so
    // each test here has to start from zero.
    ecc_error_count = 0;
    // Tables too short for a whole product's FFT, which would take these on one thread.
    twiddles_init(n / 2);
  }
  // Cleaning up in the destructor covers a test that ended early at a failed ASSERT. Pending
  // failures or watched numbers would otherwise pass to the next test on this thread.
  ~Ecc() override {
    twiddles_free();
    failures_to_inject = 0;
    watched.clear();
  }

  // Declared before the heap, so it is constructed first and destroyed last.
  TestDirectory directory;  // for the swap files
  TestHeap heap{heap_bytes};
};

// The caller has to release the result with bigint_release.
BigInt number(AllocationHeap* heap, const Words& value) {
  BigInt x = bigint_allocate(heap, value.size());
  std::copy(value.begin(), value.end(), x.words);
  return x;
}

// Loading brings a number on disk back into memory, so any check that it is on disk has to come
// before this call, and it must be swapped out again before another product on disk.
Words value_of(AllocationHeap* heap, BigInt* x) {
  bigint_load(heap, x);
  return Words(x->words, x->words + x->length);
}

// The exact product, checked against residues, from which a truncated one is judged.
Words whole_product(const Words& a, const Words& b) {
  // This multiplication can reach the wrapped products as well, so it must not run while failures
  // are pending: it would use them up in place of the call under test.
  Words whole(a.size() + b.size());
  const usize length =
      mul_words_retry(nullptr, a.data(), a.size(), b.data(), b.size(), whole.data(), 0);
  EXPECT_TRUE(is_product(a, b, whole));
  // Cut to the length returned, so that it can be compared with the words of a BigInt, which end
  // at its length.
  whole.resize(length);
  return whole;
}

TEST_F(Ecc, ASecondAttemptThatSucceedsBlamesTheHardware) {
  const Words value = make_operand(n, Pattern::nearly_ones);
  BigInt x = number(heap, value), out;
  // The first attempt uses up the one failure and the second passes. The failed attempt alone is
  // counted.
  failures_to_inject = 1;
  EXPECT_EQ(output_of([&] { bigint_square_ecc(heap, &x, &out, 0, 0); }),
            std::string(first_failure) + second_success);
  EXPECT_EQ(ecc_error_count, 1);
  EXPECT_EQ(value_of(heap, &out), whole_product(value, value));
  bigint_release(&out);
  bigint_release(&x);
}

// The third attempt doubles both operands, but only in copies: the numbers themselves are watched
// throughout.
TEST_F(Ecc, AThirdAttemptOnDoubledOperandsBlamesTheSoftware) {
  const Words a = make_operand(3 * n / 2, Pattern::runs), b = make_operand(n, Pattern::ones);
  const Words whole = whole_product(a, b);
  // A skip of 0 must give the exact product. At n + 5 truncate_lengths would drop the lowest 5
  // words of the longer operand, since b has n, so the result may fall short by the slack.
  for (const usize skip : {usize{0}, n + 5}) {
    BigInt x = number(heap, a), y = number(heap, b), out;
    const u32* const x_words = x.words;
    watched = {{&x, a}, {&y, b}};
    failures_to_inject = 2;
    EXPECT_EQ(output_of([&] { bigint_mul_ecc(heap, &x, &y, &out, skip, 0); }),
              std::string(first_failure) + second_failure + third_success);
    // The count runs on through the loop: 2 after the first round, 4 after the second.
    EXPECT_EQ(ecc_error_count, 2 + 2 * (skip != 0));
    EXPECT_TRUE(
        is_high_part(whole, skip, value_of(heap, &out), skip == 0 ? 0 : ntt_truncation_slack));
    // Address and length are compared too: moving or lengthening x during a retry would disturb a
    // reader just as a changed word would.
    EXPECT_EQ(x.words, x_words);
    EXPECT_EQ(x.length, a.size());
    // The entries point to x and y, which end with this round of the loop.
    watched.clear();
    EXPECT_EQ(value_of(heap, &x), a);
    EXPECT_EQ(value_of(heap, &y), b);
    for (BigInt* number : {&x, &y, &out}) bigint_release(number);
  }
}

// Modulo B^m - 1 the doubled operands give four times the residue, which a rotation by two bits
// divides out.
TEST_F(Ecc, ACyclicProductRetriesLikeTheOthers) {
  const Words a = make_operand(3 * n / 2, Pattern::runs), b = make_operand(n, Pattern::ones);
  // Computed before any failure is pending. Folding the exact product gives the expected residue
  // by a route that does not involve the cyclic product.
  const Words whole = whole_product(a, b);
  const usize m = usize(ntt_cyclic_words(n + 2));
  Words expected(m);
  words_fold_cyclic(whole.data(), whole.size(), m, expected.data());
  // Indexed by the number of failures: silence for none, then success at the second and at the
  // third attempt.
  const std::string retries[] = {"", std::string(first_failure) + second_success,
                                 std::string(first_failure) + second_failure + third_success};
  for (int failures = 0; failures <= 2; ++failures) {
    BigInt x = number(heap, a), y = number(heap, b), out;
    watched = {{&x, a}, {&y, b}};
    failures_to_inject = failures;
    EXPECT_EQ(output_of([&] { bigint_mul_cyclic_ecc(heap, &x, &y, n + 2, &out, 0); }),
              retries[failures]);
    watched.clear();
    // Comparing vectors compares sizes as well, so out.length must be the full m words even where
    // the top ones are zero.
    EXPECT_EQ(Words(out.words, out.words + out.length), expected) << failures;
    for (BigInt* number : {&x, &y, &out}) bigint_release(number);
  }
  // 0 + 1 + 2 failures over the three rounds.
  EXPECT_EQ(ecc_error_count, 3);
}

TEST_F(Ecc, AThirdFailureEndsTheProgram) {
  BigInt x = number(heap, make_operand(n, Pattern::random)), out;
  // One failure for each attempt, so none is left to succeed. The same number serves as both
  // operands.
  failures_to_inject = 3;
  EXPECT_STOP(bigint_mul_ecc(heap, &x, &x, &out, 1, 0), 1,
              "\n\nThird Attempt Failed: Unable to determine cause of error.\n"
              "Terminating Program...\n");
  bigint_release(&x);
}

// Operands on disk give a result on disk, by way of doubled copies on disk.
TEST_F(Ecc, ProductsOnDiskRetryOnDisk) {
  const Words a = make_operand(2 * n, Pattern::nearly_ones), b = make_operand(n, Pattern::runs);
  BigInt x = number(heap, a), y = number(heap, b), out;
  // With both operands on disk the product goes through the wrapped swap routines, where an
  // injected failure changes the verdict but not the files.
  bigint_swap_out(heap, &x, swap_disks);
  bigint_swap_out(heap, &y, swap_disks);
  failures_to_inject = 2;
  // The shorter operand is passed first here, so the order of the lengths is tested along with the
  // retries.
  EXPECT_EQ(output_of([&] { bigint_mul_ecc(heap, &y, &x, &out, 7, 0); }),
            std::string(first_failure) + second_failure + third_success);
  EXPECT_EQ(ecc_error_count, 2);
  // Tested before value_of loads the numbers. The operands must be back on disk alone after the
  // retries, not just the result.
  EXPECT_TRUE(bigint_on_disk_only(out) && bigint_on_disk_only(x) && bigint_on_disk_only(y));
  EXPECT_TRUE(is_high_part(whole_product(a, b), 7, value_of(heap, &out), ntt_truncation_slack));
  EXPECT_EQ(value_of(heap, &x), a);
  EXPECT_EQ(value_of(heap, &y), b);

  BigInt square;
  // value_of has loaded x above, and the square stays on disk only if its operand is there.
  bigint_swap_out(heap, &x, swap_disks);
  failures_to_inject = 1;
  EXPECT_EQ(output_of([&] { bigint_square_ecc(heap, &x, &square, 0, 0); }),
            std::string(first_failure) + second_success);
  // The 2 failures of the product and 1 of the square.
  EXPECT_EQ(ecc_error_count, 3);
  EXPECT_TRUE(bigint_on_disk_only(square));
  EXPECT_EQ(value_of(heap, &square), whole_product(a, a));
  for (BigInt* number : {&x, &y, &out, &square}) bigint_release(number);
}

// Only two large numbers on disk alone, neither more than four times the other, stay there.
TEST_F(Ecc, OnlyCloseLengthsOnDiskAreMultipliedOnDisk) {
  // The first two cases lie on either side of the ratio of four. The third has a shorter operand
  // one word below the NTT's minimum, and the last has one operand in memory.
  const struct {
    usize longer, shorter;
    bool shorter_in_ram, on_disk;
  } cases[] = {{4 * n, n, false, true},
               {4 * n + 1, n, false, false},
               {2 * n, n - 1, false, false},
               {2 * n, n, true, false}};
  for (const auto& [longer, shorter, shorter_in_ram, on_disk] : cases) {
    SCOPED_TRACE(testing::Message() << longer << " x " << shorter);
    const Words a = make_operand(longer, Pattern::runs), b = make_operand(shorter, Pattern::ones);
    BigInt x = number(heap, a), y = number(heap, b), out;
    bigint_swap_out(heap, &x, swap_disks);
    if (!shorter_in_ram) bigint_swap_out(heap, &y, swap_disks);
    bigint_mul_ecc(heap, &x, &y, &out, 0, 0);
    // Has to come before value_of, which loads the result.
    EXPECT_EQ(bigint_on_disk_only(out), on_disk);
    EXPECT_TRUE(is_product(a, b, value_of(heap, &out)));
    for (BigInt* number : {&x, &y, &out}) bigint_release(number);
  }
}

// With correction turned off, as in the stress test, every product stops at its first failure.
TEST_F(Ecc, WithoutCorrectionTheFirstFailureIsAHardwareError) {
  const Words value = make_operand(n, Pattern::runs);
  BigInt x = number(heap, value), out;
  Words product(2 * n);
  // The counter is also the switch: this value in place of a count turns the retries off, until
  // SetUp sets it back to zero for the next test.
  ecc_error_count = ecc_disabled;
  // Set once for two expectations. This works only if the decrement made in the first statement
  // does not reach this process, as when a death test runs its statement in a child.
  failures_to_inject = 1;
  EXPECT_STOP(bigint_square_ecc(heap, &x, &out, 0, 0), 1, "HARDWARE ERROR DETECTED:");
  EXPECT_STOP(mul_words_retry(heap, value.data(), n, value.data(), n, product.data(), 0), 1,
              "HARDWARE ERROR DETECTED:");
  bigint_release(&x);
}

// The products of the series have two attempts, and count their failures like the others.
TEST_F(Ecc, WordProductsRetryOnceAndCount) {
  const Words a = make_operand(n, Pattern::ones), b = make_operand(n + 1, Pattern::runs);
  Words product(2 * n + 1);
  failures_to_inject = 1;
  // The inner check runs while the output is being captured, and requires the full 2n + 1 words.
  // Unlike the BigInt products, a second attempt that succeeds prints nothing further, so the
  // first message stands alone.
  EXPECT_EQ(output_of([&] {
              EXPECT_EQ(mul_words_retry(heap, a.data(), n, b.data(), n + 1, product.data(), 0),
                        2 * n + 1);
            }),
            first_failure);
  EXPECT_EQ(ecc_error_count, 1);
  EXPECT_TRUE(is_product(a, b, product));

  // The second failure is the last one allowed here: no attempt with doubled operands follows.
  failures_to_inject = 2;
  EXPECT_STOP(mul_words_retry(heap, a.data(), n, a.data(), n, product.data(), 0), 1,
              std::string(first_failure) +
                  "\n\nSecond Attempt Failed: Possible Software Bug.\nTerminating Program...\n");
}

// The two products of a pair that shares its factor's transform are each computed again on their
// own when they fail, and counted; the first that fails again ends the program.
TEST_F(Ecc, EachProductOfAPairRetriesOnItsOwn) {
  const Words b = make_operand(n, Pattern::nearly_ones);
  // The different lengths give results of 2n and 2n + 1 words, so exchanging the two outputs or
  // their sizes would be noticed.
  const Words a1 = make_operand(n, Pattern::ones), a2 = make_operand(n + 1, Pattern::runs);
  const auto pair = [&](Words* out1, Words* out2) {
    u64 length1, length2;
    mul_words_pair(heap, b.data(), n, a1.data(), n, out1->data(), &length1, a2.data(), n + 1,
                   out2->data(), &length2, 0);
  };
  // An ASSERT, because the rounds below are meant for a pair that shares a transform and would say
  // little about it otherwise.
  ASSERT_NE(mul_pair_room_needed(n, n + 1, n, 0), 0u);
  for (int failures = 0; failures <= 2; ++failures) {
    Words out1(2 * n), out2(2 * n + 1);
    // One failure hits the first product and two hit both within the same call, so the separate
    // retries then succeed. Each failed product adds one message.
    failures_to_inject = failures;
    std::string messages;
    for (int i = 0; i < failures; ++i) messages += first_failure;
    EXPECT_EQ(output_of([&] { pair(&out1, &out2); }), messages);
    EXPECT_TRUE(is_product(a1, b, out1)) << failures;
    EXPECT_TRUE(is_product(a2, b, out2)) << failures;
  }
  EXPECT_EQ(ecc_error_count, 3);

  Words out1(2 * n), out2(2 * n + 1);
  // Two failures go to the pair and the third to the first product's retry. The program ends
  // there, so the message appears once: the second product's failure has not been reported yet.
  failures_to_inject = 3;
  EXPECT_STOP(pair(&out1, &out2), 1,
              std::string(first_failure) +
                  "\n\nSecond Attempt Failed: Possible Software Bug.\nTerminating Program...\n");
}

// Products on two threads read the same number and fail into their third attempts together.
TEST_F(Ecc, ThreadsShareAnOperandThroughEveryRetry) {
  const Words shared = make_operand(n, Pattern::nearly_ones);
  BigInt x = number(heap, shared);
  // Runs once on each thread. The pending failures and the watched list are thread_local, so they
  // are set in here, and each thread has its own heap of 16 MiB. Only x is shared, and both
  // threads watch it.
  const auto work = [&](u32 seed) {
    TestHeap own(heap_bytes / 2);
    const Words other = make_operand(n + seed, Pattern::random, seed);
    BigInt y = number(own, other), out;
    watched = {{&x, shared}};
    failures_to_inject = 2;
    bigint_mul_ecc(own, &x, &y, &out, 0, 1);
    watched.clear();
    EXPECT_TRUE(is_product(shared, other, value_of(own, &out)));
    bigint_release(&y);
    bigint_release(&out);
  };
  // The captured text is dropped, since the messages of two threads can come in any order. The
  // join is inside, so that both threads have finished before the capture ends.
  output_of([&] {
    std::thread first(work, 1);
    work(2);
    first.join();
  });
  // Two failures on each of the two threads.
  EXPECT_EQ(ecc_error_count, 4);
  EXPECT_EQ(value_of(heap, &x), shared);
  bigint_release(&x);
}

// Needs neither tables nor operands, so it does without the fixture and also runs in the 32-bit
// build.
TEST(EccThreads, NoCountIsLostWhenThreadsFailAtOnce) {
  ecc_error_count = 5;
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([] {
      // If the increment were not atomic, two threads could read the same value and one count
      // would vanish. Four threads of 2000 must take the counter from 5 to exactly 8005.
      for (int j = 0; j < 2000; ++j) count_ecc_error();
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(ecc_error_count, 5 + 4 * 2000);
}

}  // namespace
}  // namespace vandrelith
