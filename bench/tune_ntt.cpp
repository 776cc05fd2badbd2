// Tunes the parameter tables of the NTT: times the admissible (k, d) for each size and prints the
// tables, for the program that it is built as.
//
// A product takes the first row whose capacity holds it, so the best table is a staircase: from
// each size up, the fastest row that holds it. Rows are timed at their full capacity on one thread.
// Where a slower row would save memory it is taken if it loses less than `memory_tolerance`.
//
// Timing every admissible row is affordable only for small capacities. Above `exhaustive_max` a
// cost model picks the rows worth timing, and above `timed_max` the model alone chooses:
//
//   t(k, n) = 2^k (P(n) + n (a k + b)),
//
// P(n) the measured time of one element product, a and b fitted to the timings of the largest
// capacities timed, so that the memory traffic of long transforms is in them. The raw output lists
// every timing and names each chosen row's source.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>
#include <vector>

#include "bignum/ntt_core.h"
#include "platform/build.h"
#include "support.h"
#include "transforms/ntt/pointwise.h"
#include "transforms/ntt/pointwise_plan.h"

namespace vandrelith::bench {
namespace {

constexpr u64 exhaustive_max = u64{1} << 17;
constexpr u64 timed_max = u64{1} << by_build(25, 22);

// A row need not be timed when the model puts it this far above the best that holds as much. The
// x87 transforms of vandrelith32 are slow to time, so it times fewer.
constexpr double screen_ratio = by_build(1.3, 1.15);
constexpr double memory_tolerance = 0.02;

// Elements beyond this size are never worth their FFT at any capacity.
constexpr u64 element_words_max = u64{1} << 18;

// From this capacity rows must have the elements for 8 threads: depth 3 needs k of 5, and 8
// elements to each thread keep them evenly loaded.
constexpr u64 threaded_min = u64{1} << 16;
constexpr u32 threaded_k_min = 6;

enum class Kind { square, product };

struct Table {
  Kind kind;
  const char* name;
  u32 k_max;
  std::vector<NttParams> fixed;  // rows that stay, by ascending capacity; the last ends the table
};

const Table tables[] = {
    {Kind::square,
     "squares",
     20,
     {{3, 512}, {3, 640}, {5, 6144}, {4, 104448}, {9, 1088}, {19, 1}, {20, 1}, {18, 30}}},
    {Kind::product,
     "products",
     19,
     {{3, 512}, {3, 576}, {5, 48}, {5, 6144}, {9, 1024}, {19, 1}, {18, 15}}},
};

bool is_fixed(const Table& table, NttParams params) {
  return std::ranges::find(table.fixed, params) != table.fixed.end();
}

struct Candidate {
  NttParams params;
  double seconds = 0;  // measured or modelled; 0 while unknown
  const char* source = "";
};

bool admissible(NttParams params, const Table& table) {
  const u64 n = params.n();
  if (params.k < 3 || (u64{params.d} << params.k) % 128 != 0 || n % 4 != 0) return false;
  if (!is_element_size(n) || n > element_words_max) return false;
  return params.capacity() < threaded_min || params.k >= threaded_k_min || is_fixed(table, params);
}

std::vector<Candidate> candidates(const Table& table) {
  std::vector<Candidate> all;
  for (u32 k = 3; k <= table.k_max; ++k) {
    for (u64 n = 4; n <= element_words_max; n += 4) {
      const NttParams params{k, u32((128 * n) >> k)};
      if (params.d == 0 || !admissible(params, table) || params.n() != n) continue;
      if (params.capacity() < table.fixed.front().capacity()) continue;
      if (params.capacity() > table.fixed.back().capacity()) continue;
      all.push_back({params});
    }
  }
  std::ranges::sort(all, {}, [](const Candidate& c) { return c.params.capacity(); });
  return all;
}

// The time of one element product, for the model.
struct ElementTimes {
  Kind kind;
  std::map<u64, double> seconds;

  double operator()(u64 n) {
    auto [place, fresh] = seconds.try_emplace(n);
    if (!fresh) return place->second;
    const PointwisePlan plan =
        (kind == Kind::square ? pointwise_plan_square : pointwise_plan_mul)(twiddle_tables, n);
    const ScratchArray<u32> scratch(nullptr, plan.scratch, 16);
    Words x = random_words(n + 1, 5), y = random_words(n + 1, 6);
    x[n] = y[n] = 0;
    place->second = seconds_per_call(
        [&] {
          if (kind == Kind::square) {
            pointwise_square_element(x.data(), scratch, plan);
          } else {
            pointwise_mul_element(x.data(), y.data(), scratch, plan);
          }
          x[n] = 0;
        },
        0.02, 2);
    return place->second;
  }
};

struct Model {
  double a = 0, b = 0;

  double operator()(ElementTimes& element, NttParams p) const {
    const double length = std::ldexp(1.0, int(p.k));
    const double n = double(p.n());
    return length * (element(p.n()) + n * (a * p.k + b));
  }
};

// Least squares on the relative error of t - 2^k P(n) = a (2^k n k) + b (2^k n).
Model fit(const std::vector<Candidate>& timed, ElementTimes& element) {
  double s11 = 0, s12 = 0, s22 = 0, r1 = 0, r2 = 0;
  for (const Candidate& c : timed) {
    const double length = std::ldexp(1.0, int(c.params.k));
    const double n = double(c.params.n());
    const double f1 = length * n * c.params.k / c.seconds, f2 = length * n / c.seconds;
    const double y = (c.seconds - length * element(c.params.n())) / c.seconds;
    s11 += f1 * f1, s12 += f1 * f2, s22 += f2 * f2, r1 += f1 * y, r2 += f2 * y;
  }
  const double det = s11 * s22 - s12 * s12;
  if (timed.size() < 2 || det == 0) return {};
  return {std::max(0.0, (r1 * s22 - r2 * s12) / det), std::max(0.0, (r2 * s11 - r1 * s12) / det)};
}

struct Bench {
  AllocationHeap heap;
  Words x, y, out;

  explicit Bench(u64 heap_bytes)
      : x(random_words(timed_max / 2, 1)), y(random_words(timed_max / 2, 2)), out(timed_max) {
    heap_create(nullptr, &heap, heap_bytes);
  }
  Bench(const Bench&) = delete;
  ~Bench() { heap_destroy(&heap); }

  double time(Kind kind, NttParams params) {
    const usize half = usize(params.capacity() / 2);
    return seconds_per_call(
        [&] {
          const bool checked =
              kind == Kind::square
                  ? ntt_square_core(&heap, x.data(), half, out.data(), 0, twiddle_tables, params, 0)
                  : ntt_mul_core(&heap, x.data(), half, y.data(), half, out.data(), 0,
                                 twiddle_tables, params, 0);
          if (!checked) {
            std::printf("The product of (%u, %u) failed its check.\n", params.k, params.d);
            std::exit(1);
          }
        },
        0.05, 2);
  }
};

u64 heap_bytes(const std::vector<Candidate>& all) {
  u64 most = 0;
  for (const Candidate& c : all) {
    if (c.params.capacity() >= timed_max) break;
    const u64 n = c.params.n();
    most = std::max(most, 2 * c.params.array_words() + ntt_scratch_words(n, 0) +
                              pointwise_mul_scratch_words(n) + 64);
  }
  return sizeof(u32) * most + (1 << 20);
}

// The shortest transform among the fastest rows of the octave from `low` up. The model knows
// nothing of the caches, so beyond the timings it is kept from shorter transforms of longer
// elements than were fast in them.
u32 shortest_fast(const std::vector<Candidate>& timed, u64 low) {
  constexpr double fast = 1.05;
  double best = 1e300;
  for (const Candidate& c : timed) {
    if (c.params.capacity() >= low) best = std::min(best, c.seconds / double(c.params.capacity()));
  }
  u32 k = ~0u;
  for (const Candidate& c : timed) {
    if (c.params.capacity() >= low && c.seconds / double(c.params.capacity()) <= fast * best) {
      k = std::min(k, c.params.k);
    }
  }
  return k == ~0u ? 0 : k;
}

// Times the rows, octave by octave of capacity, and models the rest.
void measure(const Table& table, std::vector<Candidate>& all, ElementTimes& element, Bench& bench) {
  Model model;
  u32 k_floor = 0;
  for (u64 low = 64; low <= table.fixed.back().capacity(); low *= 2) {
    const auto in = [&](const Candidate& c) {
      return c.params.capacity() >= low && c.params.capacity() < 2 * low;
    };
    for (Candidate& c : all) {
      if (!in(c) || low >= timed_max) continue;
      bool worth = low < exhaustive_max || is_fixed(table, c.params);
      if (!worth) {
        double best = 1e300;
        for (const Candidate& other : all) {
          if (other.params.capacity() >= c.params.capacity())
            best = std::min(best, model(element, other.params));
          if (other.params.capacity() > 2 * c.params.capacity()) break;
        }
        worth = model(element, c.params) <= screen_ratio * best;
      }
      if (worth) c = {c.params, bench.time(table.kind, c.params), "timed"};
    }
    // The model follows the two octaves timed last.
    if (low < timed_max) {
      std::vector<Candidate> recent;
      for (const Candidate& c : all) {
        if (c.seconds > 0 && c.params.capacity() >= low / 2 && c.params.capacity() < 2 * low) {
          recent.push_back(c);
        }
      }
      if (low >= exhaustive_max / 4) model = fit(recent, element);
      k_floor = shortest_fast(recent, low);
      std::printf("# %s: %zu rows of capacity %llu to %llu timed; model a = %.3e, b = %.3e\n",
                  table.name, recent.size(), (unsigned long long)low / 2,
                  (unsigned long long)(2 * low - 1), model.a, model.b);
      std::fflush(stdout);
    } else {
      for (Candidate& c : all) {
        const bool fixed = is_fixed(table, c.params);
        if (in(c) && (c.params.k >= k_floor || fixed)) {
          c = {c.params, model(element, c.params), "model"};
        }
      }
    }
  }
}

// From each size up, the fastest row that holds it, or the smallest that is nearly as fast. The
// fixed rows stay: each bounds the rows that the sizes below it may take.
std::vector<Candidate> staircase(const Table& table, const std::vector<Candidate>& all) {
  std::vector<Candidate> rows;
  u64 size = 1;
  for (const NttParams& fixed : table.fixed) {
    const auto known = std::ranges::find(all, fixed, &Candidate::params);
    while (size <= fixed.capacity()) {
      std::vector<const Candidate*> pool;
      for (const Candidate& c : all) {
        const u64 capacity = c.params.capacity();
        if (capacity >= size && capacity <= fixed.capacity() && c.seconds > 0) pool.push_back(&c);
      }
      const Candidate* const best = *std::ranges::min_element(pool, {}, &Candidate::seconds);
      const Candidate* chosen = *std::ranges::find_if(pool, [&](const Candidate* c) {
        return c->seconds <= (1 + memory_tolerance) * best->seconds;
      });
      if (chosen->params.capacity() == fixed.capacity()) chosen = &*known;
      rows.push_back(*chosen);
      size = chosen->params.capacity() + 1;
    }
  }
  return rows;
}

void print_candidates(const Table& table, const std::vector<Candidate>& all) {
  std::printf("\n# %s: every row timed: capacity k d n seconds\n", table.name);
  for (const Candidate& c : all) {
    if (c.source == std::string_view("timed")) {
      std::printf("%llu %u %u %llu %.4e\n", (unsigned long long)c.params.capacity(), c.params.k,
                  c.params.d, (unsigned long long)c.params.n(), c.seconds);
    }
  }
}

void print_rows(const Table& table, const std::vector<Candidate>& rows) {
  std::printf("\n# %s: %zu rows: capacity k d n seconds source\n", table.name, rows.size());
  for (const Candidate& c : rows) {
    std::printf("%llu %u %u %llu %.4e %s\n", (unsigned long long)c.params.capacity(), c.params.k,
                c.params.d, (unsigned long long)c.params.n(), c.seconds, c.source);
  }
  std::printf("\nconstexpr NttParams %s[] = {", table.name);
  for (usize i = 0; i < rows.size(); ++i) {
    std::printf("%s{%u, %u},", i % 8 == 0 ? "\n    " : " ", rows[i].params.k, rows[i].params.d);
  }
  std::printf("\n};\n");
  std::fflush(stdout);
}

}  // namespace
}  // namespace vandrelith::bench

int main() {
  using namespace vandrelith;
  using namespace vandrelith::bench;
  std::printf("# The NTT's parameter tables, tuned on one thread\n");
  print_machine();
  std::printf(
      "# Every admissible row timed below %llu words, rows the model screens up to %llu "
      "words, the model alone beyond\n\n",
      (unsigned long long)exhaustive_max, (unsigned long long)timed_max);
  twiddles_init(twiddles_max_words);
  for (const Table& table : tables) {
    std::vector<Candidate> all = candidates(table);
    ElementTimes element{table.kind, {}};
    Bench bench(heap_bytes(all));
    measure(table, all, element, bench);
    print_candidates(table, all);
    print_rows(table, staircase(table, all));
  }
  std::printf("\n# Load average at the end: %s\n", load_average().c_str());
  twiddles_free();
}
