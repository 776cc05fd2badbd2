// Products and squares of n-word operands, timed beside GMP's on the same operands, a batch of each
// in turn, and the same at 8 threads against our own one thread. GMP always works on one thread.
//
// "cores busy" is the processor time of the threaded runs over their wall time: how many of the 8
// threads the machine really ran at once. On a busy machine it is the bound on the speed-up.
//
// Below 12,000 words the products are FFTs, which use one thread whatever they are given. Above
// that a one-thread product also goes to the FFT where its heap has room beyond the estimate for
// one product, which holds it up to 32,768 words (squares 49,152). A computation's heap is sized
// for its largest step, so its products mostly have that room; the second table gives the
// one-thread products in heaps with it, at the sizes where that makes them FFTs.
//
// Every product is checked against GMP's before it is timed, and so is the product of all ones.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "bignum/multiply.h"
#include "gmp_words.h"
#include "transforms/fft/twiddles.h"

namespace vandrelith::bench {
namespace {

constexpr u32 one_thread = 0;
constexpr u32 eight_threads = 3;

struct Target {
  u64 below;       // for operands below this many words
  double at_most;  // our time over GMP's
};
constexpr Target targets[] = {{10'000, 2.5}, {100'000, 0.3}, {~u64{0}, 0.35}};
constexpr double least_speedup = 6;  // of 8 threads over one, from this many words up:
constexpr u64 least_speedup_from = 1'000'000;

double target_ratio(u64 n) {
  for (const Target& target : targets) {
    if (n < target.below) return target.at_most;
  }
  return 0;
}

struct Case {
  u64 n;
  bool square;
  bool room = false;  // for the FFT, beyond the estimate
};

u64 heap_bytes(const Case& c, u32 levels) {
  const u64 estimate = mul_memory(c.n, levels);
  return c.room ? std::max(estimate, fft_room_needed(c.n, c.square ? 0 : c.n, levels)) : estimate;
}

struct Product {
  Words a, b, out;
  AllocationHeap heap;

  // Random operands, or all ones, which carry furthest and round worst.
  Product(const Case& c, u32 levels, bool ones = false)
      : a(ones ? Words(c.n, ~0u) : random_words(c.n, 1)),
        b(c.square ? Words()
          : ones   ? Words(c.n, ~0u)
                   : random_words(c.n, 2)),
        out(2 * c.n) {
    heap_create(nullptr, &heap, heap_bytes(c, levels));
  }
  Product(const Product&) = delete;
  ~Product() { heap_destroy(&heap); }

  void run(u32 levels) {
    thread_levels = levels;
    const bool checked =
        b.empty() ? square_high(&heap, a.data(), a.size(), out.data(), 0, levels)
                  : mul_n_high(&heap, a.data(), b.data(), a.size(), out.data(), 0, levels);
    if (!checked) {
      std::printf("The product of %zu words failed its check.\n", a.size());
      std::exit(1);
    }
  }
};

struct Gmp {
  Limbs a, b, out;

  explicit Gmp(const Product& ours) : a(to_limbs(ours.a)), b(to_limbs(ours.b)), out(2 * a.size()) {}

  void run() {
    if (b.empty()) {
      mpn_sqr(out.data(), a.data(), mp_size_t(a.size()));
    } else {
      mpn_mul(out.data(), a.data(), mp_size_t(a.size()), b.data(), mp_size_t(b.size()));
    }
  }
};

void expect_same(Product& ours, Gmp& gmp, u32 levels) {
  ours.run(levels);
  if (!same_number(ours.out.data(), ours.out.size(), gmp.out.data(), gmp.out.size())) {
    std::printf("The product of %zu words at thread levels %u differs from GMP's.\n", ours.a.size(),
                levels);
    std::exit(1);
  }
}

// Compares with GMP on the operands to be timed and on all ones, at the levels to be timed.
void check(const Case& c, Product& ours, Gmp& gmp, u32 levels) {
  gmp.run();
  expect_same(ours, gmp, levels);
  Product ones(c, levels, true);
  Gmp gmp_ones(ones);
  gmp_ones.run();
  expect_same(ones, gmp_ones, levels);
}

double time_ours(Product& product, u32 levels) {
  return seconds_per_call([&] { product.run(levels); });
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

void against_gmp(std::initializer_list<u64> sizes, bool room) {
  TextTable table;
  table.add(
      {room ? "with room" : "one thread", "words", "vandrelith", "GMP", "ratio", "target", ""});
  for (const u64 n : sizes) {
    for (const bool square : {false, true}) {
      const Case c = {n, square, room};
      Product ours(c, one_thread);
      Gmp gmp(ours);
      check(c, ours, gmp, one_thread);
      const auto [our_time, gmp_time] =
          seconds_per_call_in_turns([&] { ours.run(one_thread); }, [&] { gmp.run(); });
      const double ratio = our_time / gmp_time;
      table.add({square ? "square" : "product", std::to_string(n), format_time(our_time),
                 format_time(gmp_time), format_ratio(ratio), "<= " + format_ratio(target_ratio(n)),
                 verdict(ratio <= target_ratio(n))});
    }
  }
  table.print();
}

void against_one_thread(const u64 (&sizes)[4]) {
  TextTable table;
  table.add(
      {"8 threads", "words", "8 threads", "1 thread", "speed-up", "target", "", "cores busy"});
  for (const u64 n : sizes) {
    for (const bool square : {false, true}) {
      Product ours({n, square}, eight_threads);
      Gmp gmp(ours);
      check({n, square}, ours, gmp, eight_threads);
      const double processor_start = process_seconds();
      const auto start = std::chrono::steady_clock::now();
      const double threaded = time_ours(ours, eight_threads);
      const double busy = (process_seconds() - processor_start) / seconds_since(start);
      const double single = time_ours(ours, one_thread);
      const double speedup = single / threaded;
      const bool targeted = n >= least_speedup_from;
      table.add({square ? "square" : "product", std::to_string(n), format_time(threaded),
                 format_time(single), format_ratio(speedup),
                 targeted ? ">= " + format_ratio(least_speedup) : "",
                 targeted ? verdict(speedup >= least_speedup) : "", format_ratio(busy)});
    }
  }
  table.print();
}

}  // namespace
}  // namespace vandrelith::bench

int main() {
  using namespace vandrelith::bench;
  std::printf(
      "Products of two n-word operands (GMP: n/2 limbs of 64 bits), the fastest of several runs\n");
  print_machine();
  std::printf("GMP:       %s\n\n", gmp_version);
  vandrelith::twiddles_init(vandrelith::twiddles_max_words);
  against_gmp({30, 100, 300, 1000, 10'000, 100'000, 1'000'000, 10'000'000}, false);
  std::printf("\n");
  against_gmp({100'000, 300'000, 600'000}, true);
  std::printf("\n");
  against_one_thread({10'000, 100'000, 1'000'000, 10'000'000});
  std::printf("\nLoad average at the end: %s\n", load_average().c_str());
  vandrelith::twiddles_free();
}
