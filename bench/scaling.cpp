// The scaling report: Pi to 10^8 and 10^7 digits, Sqrt(2) to 2 * 10^7 and 10^7 and the other
// constants to 10^7, each by its default algorithm, Ram Only, text files, at 1, 8 and 16 threads
// (k = 0, 3, 4), and Pi to 10^8 also in the machine's default threading mode where that is none of
// these. Each run is Custom Compute's: the run set-up reserves the heap and builds the tables, the
// driver computes, converts and writes both digit files; the time is the driver's Total
// Computation Time (the computation and the conversion to decimal, not the writing). The
// one-thread runs make it long: about 10 to 20 minutes for ours and as much again for the peer.
//
// The peer is Arb, through a program `arb_digits` found on PATH that is called as
// `arb_digits CONSTANT DIGITS THREADS` (CONSTANT one of sqrt2, e, pi, log2, log10, zeta3, catalan,
// euler) and prints the seconds it took to compute the constant and its decimal digits. Each of our
// runs is followed at once by the peer's with as many threads. Without a peer the table shows our
// times alone.
//
// Each row gives the speed-up over our own one-thread time, our time over the peer's, and the
// targets that the threaded runs are held to, and the peak of our resident memory against "Memory
// Needed". Every decimal file must end in the digits that the reference gives, or the bench fails.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "frontend/benchmark_sizes.h"
#include "frontend/pi_benchmark.h"
#include "frontend/run.h"
#include "frontend/settings.h"
#include "platform/thread.h"
#include "runtime/console.h"
#include "support.h"
#include "support/reference_digits.h"
#include "transforms/fft/twiddles.h"

extern char** environ;

namespace vandrelith::bench {
namespace {

constexpr const char* peer_name = "arb_digits";
constexpr const char* run_log = "scaling_runs.log";

// The root among the constants.
constexpr u32 sqrt_operand = 2;

struct Constant {
  const char* title;
  ConstantId id;
  const char* name;       // the peer's and the reference table's
  const char* algorithm;  // as the digit files name the default algorithm
};

constexpr Constant pi = {"Pi, Chudnovsky", ConstantId::pi, "pi", "Chudnovsky"};
constexpr Constant sqrt2 = {"Sqrt(2), Newton", ConstantId::sqrt, "sqrt2", "Newton"};
constexpr Constant e = {"e, Taylor exp(1)", ConstantId::e, "e", "exp(1)"};
constexpr Constant log_2 = {"Log(2), Machin 1", ConstantId::log2, "log2", "Machin1"};
constexpr Constant log_10 = {"Log(10), Machin 1", ConstantId::log10, "log10", "Machin1"};
constexpr Constant zeta3 = {"Zeta(3), AZ Formula 2", ConstantId::zeta3, "zeta3",
                            "Amdeberhan-Zeiberger Formula 2"};
constexpr Constant euler = {"Euler, Brent-McMillan refined", ConstantId::euler, "euler",
                            "Brent-McMillan (Refined)"};
constexpr Constant catalan = {"Catalan, Lupas", ConstantId::catalan, "catalan", "Lupas"};

// The targets of a row; 0 where it has none. The speed-up and one ratio to the peer are those at
// 8 threads, the other ratio that at one thread; the default threading mode's speed-up counts on
// machines of `many_processors` or more.
struct Row {
  Constant constant;
  u64 digits;
  double speed_up_at_8;
  double of_peer_at_8;
  double speed_up_by_default;
  double of_peer_at_1 = 0;
};

constexpr u32 many_processors = 15;

// In the order of the targets.
// clang-format off
constexpr Row rows[] = {
    {pi, 100'000'000, 6.5, 0.15, 9, 0.4},
    {pi, 10'000'000, 4.5, 0.2, 0},
    {sqrt2, 20'000'000, 0, 0, 0, 0.5},
    {sqrt2, 10'000'000, 0, 0.15, 0},
    {e, 10'000'000, 0, 0.15, 0},
    {log_2, 10'000'000, 0, 0.35, 0},
    {log_10, 10'000'000, 0, 0.35, 0},
    {zeta3, 10'000'000, 0, 0.35, 0},
    {euler, 10'000'000, 0, 0.45, 0},
    {catalan, 10'000'000, 0, 0.5, 0},
};
// clang-format on

// k = 0, 3 and 4, and then the default mode where it differs and the row asks for it.
std::vector<u32> thread_modes(const Row& row) {
  std::vector<u32> modes = {0, 3, 4};
  const u32 default_k = default_threading_mode();
  if (row.speed_up_by_default != 0 && std::ranges::find(modes, default_k) == modes.end()) {
    modes.push_back(default_k);
  }
  return modes;
}

// The last digits of the decimal file: for Pi at a benchmark size the benchmark's ten, else the
// reference table's tail.
std::string expected_tail(const Constant& constant, u64 digits) {
  if (constant.id == ConstantId::pi) {
    for (const BenchmarkSize& size : standard_sizes()) {
      if (size.digits != digits || size.expected == no_reference_digits) continue;
      char ten[21];  // room for any u64, though the expected digits are ten
      std::snprintf(ten, sizeof ten, "%010llu", static_cast<unsigned long long>(size.expected));
      return ten;
    }
  }
  return std::string(reference_digits(constant.name, digits).decimal_tail);
}

bool ends_in(const std::filesystem::path& file, const std::string& tail) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  const auto length = std::streamoff(tail.size());
  if (!in || size < length) return false;
  in.seekg(size - length);
  std::string read(tail.size(), '\0');
  in.read(read.data(), length);
  return in && read == tail;
}

// The resident set's peak and present size in bytes, from /proc/self/status; 0 where unknown.
u64 resident_bytes(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0)
      return std::strtoull(line.c_str() + std::strlen(field), nullptr, 10) << 10;
  }
  return 0;
}

// Lets the peak start again from the present size.
bool reset_resident_peak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5" << std::flush;
  return bool(clear);
}

struct OurRun {
  double seconds;
  bool digits_right;
  u64 memory_needed;
  std::optional<u64> peak_bytes;  // of the whole process while the run lasted
};

// One computation as Custom Compute runs it; both digit files are removed after the check.
OurRun run_ours(const Constant& constant, u64 digits, u32 k) {
  ComputeSettings settings;
  init_settings(nullptr, &settings);
  const char* refusal = preset_ram_only_run(&settings, constant.id, digits, k);
  if (refusal == nullptr) refusal = set_sqrt_operand(&settings, sqrt_operand);
  if (refusal != nullptr) {
    std::printf("%s: %s\n", constant.title, refusal);
    std::exit(1);
  }
  normalize_settings(&settings);
  const std::string stem = settings.short_name;
  OurRun run;
  const bool peak_known = reset_resident_peak();
  {
    const ScreenToFile quiet(run_log);
    run.seconds = run_computation(&settings);
  }
  // The run set-up has added its margin, as the screen's "Memory Needed" has.
  run.memory_needed = settings.memory_needed;
  // The whole process counts: the bench's own pages and whatever earlier runs left resident too.
  const u64 peak = resident_bytes("VmHWM:");
  if (peak_known && peak != 0) run.peak_bytes = peak;
  destroy_settings(&settings);
  const auto file = [&](const char* base) {
    return std::filesystem::path(stem + base + constant.algorithm + ".txt");
  };
  run.digits_right = ends_in(file(" - Dec - "), expected_tail(constant, digits));
  std::filesystem::remove(file(" - Dec - "));
  std::filesystem::remove(file(" - Hex - "));
  return run;
}

bool peer_found() {
  const char* const path = std::getenv("PATH");
  if (path == nullptr) return false;
  for (std::string_view rest = path; !rest.empty();) {
    const std::string_view directory = rest.substr(0, rest.find(':'));
    rest.remove_prefix(std::min(rest.size(), directory.size() + 1));
    const std::string candidate =
        std::string(directory.empty() ? "." : directory) + "/" + peer_name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

// The seconds that the peer reports, or nothing when it fails.
std::optional<double> run_peer(const Constant& constant, u64 digits, u32 threads) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  std::string name = peer_name, constant_name = constant.name, count = std::to_string(digits),
              thread_count = std::to_string(threads);
  char* arguments[] = {name.data(), constant_name.data(), count.data(), thread_count.data(),
                       nullptr};
  pid_t child;
  const int spawned = posix_spawnp(&child, peer_name, &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  std::string output;
  char buffer[256];
  for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, usize(got));
  }
  close(pipe_ends[0]);
  if (spawned != 0) return std::nullopt;
  int status;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  char* end;
  const double seconds = std::strtod(output.c_str(), &end);
  return end != output.c_str() ? std::optional(seconds) : std::nullopt;
}

// "6.50: met", or empty where the row has no such target. Without a figure the target cannot be
// judged.
std::string judged(double target, std::optional<double> figure, bool (*meets)(double, double)) {
  if (target == 0) return "";
  const std::string text = format_ratio(target);
  if (!figure) return text + ": no figure";
  return text + (meets(*figure, target) ? ": met" : ": MISSED");
}

// The process may hold beyond the heap of "Memory Needed" the twiddle tables, the largest at
// every size here, and 32 MiB for everything else: stacks, buffers, the standard library.
std::string judged_peak(const OurRun& run) {
  const u64 bound = run.memory_needed + twiddles_bytes(twiddles_max_words) + (u64{32} << 20);
  const std::string text = format_byte_size(bound);
  if (!run.peak_bytes) return text + ": no figure";
  return text + (*run.peak_bytes <= bound ? ": met" : ": MISSED");
}

bool at_least(double figure, double target) { return figure >= target; }
bool at_most(double figure, double target) { return figure <= target; }

}  // namespace
}  // namespace vandrelith::bench

int main() {
  using namespace vandrelith;
  using namespace vandrelith::bench;
  std::printf(
      "Scaling: each constant by its default algorithm, Ram Only, text files, at 1, 8 and 16\n"
      "threads; one run each, ours and then the peer's. This takes long: the one-thread runs\n"
      "alone take about 10 to 20 minutes for ours and as much for the peer's.\n");
  print_machine();
  const u32 default_k = default_threading_mode();
  const u32 processors = platform::processor_count();
  const bool many = processors >= many_processors;
  std::printf("Threading: by default %u threads, for the %u processors that the program may use\n",
              1u << default_k, processors);
  const bool with_peer = peer_found();
  if (with_peer) {
    std::printf("Peer:      %s on PATH (Arb), its time to compute the constant and its digits\n",
                peer_name);
  } else {
    std::printf(
        "Peer:      none. To time Arb beside us, put on PATH a program %s that takes\n"
        "           \"CONSTANT DIGITS THREADS\" and prints the seconds it took to compute the\n"
        "           constant and its decimal digits.\n",
        peer_name);
  }
  std::printf("The program's own screen goes to %s.\n\n", run_log);
  std::filesystem::remove(run_log);

  TextTable table;
  table.add({"run", "digits", "threads", "ours", "speed-up", "at least", "Arb", "ours / Arb",
             "at most", "check", "peak", "needed", "peak at most"});
  bool all_right = true;
  for (const Row& row : rows) {
    double one_thread = 0;
    for (const u32 k : thread_modes(row)) {
      const u32 threads = 1u << k;
      const OurRun ours = run_ours(row.constant, row.digits, k);
      all_right = all_right && ours.digits_right;
      std::optional<double> peer;
      if (with_peer) peer = run_peer(row.constant, row.digits, threads);
      const std::string peer_time = peer ? format_time(*peer) : with_peer ? "failed" : "-";
      std::printf("%s to %s digits on %u thread%s: %s%s, Arb %s\n", row.constant.title,
                  format_grouped(row.digits).c_str(), threads, threads == 1 ? "" : "s",
                  format_time(ours.seconds).c_str(), ours.digits_right ? "" : " with WRONG digits",
                  peer_time.c_str());
      std::fflush(stdout);

      if (k == 0) one_thread = ours.seconds;
      const std::optional<double> speed_up =
          k == 0 ? std::nullopt : std::optional(one_thread / ours.seconds);
      const std::optional<double> of_peer =
          peer ? std::optional(ours.seconds / *peer) : std::nullopt;
      const double speed_up_target = k == 3                   ? row.speed_up_at_8
                                     : k == default_k && many ? row.speed_up_by_default
                                                              : 0;
      table.add({row.constant.title, format_grouped(row.digits),
                 std::to_string(threads) + (k == default_k ? " (default)" : ""),
                 format_time(ours.seconds), speed_up ? format_ratio(*speed_up) + "x" : "",
                 judged(speed_up_target, speed_up, at_least), peer_time,
                 of_peer ? format_ratio(*of_peer) : "",
                 judged(k == 3   ? row.of_peer_at_8
                        : k == 0 ? row.of_peer_at_1
                                 : 0,
                        of_peer, at_most),
                 ours.digits_right ? "right" : "WRONG",
                 ours.peak_bytes ? format_byte_size(*ours.peak_bytes) : "-",
                 format_byte_size(ours.memory_needed), judged_peak(ours)});
    }
  }
  std::printf("\n");
  table.print();
  if (!many) {
    std::printf(
        "\nThe default threading mode's speed-up of Pi is held to its target on machines of %u or\n"
        "more processors only.\n",
        many_processors);
  }
  std::printf("\nLoad average at the end: %s\n", load_average().c_str());
  return all_right ? 0 : 1;
}
