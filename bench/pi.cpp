// Pi by the Chudnovsky formula at 10^7 and 10^8 digits on one thread and on eight, run as Custom
// Compute runs it: the run set-up reserves the heap and builds the tables, the driver computes,
// converts and writes both digit files. "computation" is the driver's Total Computation Time (the
// series, the division, the square root and the conversion to decimal, but not the writing);
// "with writing" adds the files.
//
// The peer is Arb, through a program `arb_digits` found on PATH that is called as
// `arb_digits pi DIGITS THREADS` and prints the seconds it took to compute Pi and its decimal
// digits. Without one the table shows our times alone.
//
// Every run must end in the last ten digits that the benchmark sizes give, or the bench fails.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "frontend/benchmark_sizes.h"
#include "frontend/pi_benchmark.h"
#include "frontend/run.h"
#include "frontend/settings.h"
#include "support.h"

extern char** environ;

namespace vandrelith::bench {
namespace {

constexpr const char* peer_name = "arb_digits";
constexpr const char* run_log = "pi_runs.log";

struct Threads {
  u32 k;
  u32 count;
};
constexpr Threads thread_counts[] = {{0, 1}, {3, 8}};
constexpr u64 sizes[] = {10'000'000, 100'000'000};

u64 expected_last_digits(u64 digits) {
  for (const BenchmarkSize& size : standard_sizes()) {
    if (size.digits == digits) return size.expected;
  }
  // 10^7 is no benchmark size: its tail, from digits computed independently.
  return digits == 10'000'000 ? 5348955897 : no_reference_digits;
}

struct OurTimes {
  double computation;
  double with_writing;
  bool digits_right;
};

bool ends_in(const std::string& file, u64 expected) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  if (size < 10) return false;
  in.seekg(size - 10);
  std::string tail(10, '\0');
  in.read(tail.data(), 10);
  char want[11];
  std::snprintf(want, sizeof want, "%010llu", static_cast<unsigned long long>(expected));
  return in && tail == want;
}

OurTimes run_ours(u64 digits, u32 k) {
  ComputeSettings settings;
  init_settings(nullptr, &settings);
  if (const char* const refusal = preset_pi_benchmark(&settings, digits, k)) {
    std::printf("%s\n", refusal);
    std::exit(1);
  }
  OurTimes times;
  {
    const ScreenToFile quiet(run_log);
    const auto start = std::chrono::steady_clock::now();
    times.computation = run_computation(&settings);
    times.with_writing = seconds_since(start);
  }
  destroy_settings(&settings);
  times.digits_right = ends_in("Pi - Dec - Chudnovsky.txt", expected_last_digits(digits));
  std::filesystem::remove("Pi - Dec - Chudnovsky.txt");
  std::filesystem::remove("Pi - Hex - Chudnovsky.txt");
  return times;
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
std::optional<double> run_peer(u64 digits, u32 threads) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  std::string name = peer_name, constant = "pi", count = std::to_string(digits),
              thread_count = std::to_string(threads);
  char* arguments[] = {name.data(), constant.data(), count.data(), thread_count.data(), nullptr};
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

}  // namespace
}  // namespace vandrelith::bench

int main() {
  using namespace vandrelith;
  using namespace vandrelith::bench;
  std::printf("Pi by the Chudnovsky formula, Ram Only, text files; one run each\n");
  print_machine();
  const bool with_peer = peer_found();
  if (with_peer) {
    std::printf("Peer:      %s on PATH (Arb), its time to compute Pi and its decimal digits\n",
                peer_name);
  } else {
    std::printf(
        "Peer:      none. To time Arb beside us, put on PATH a program %s that takes\n"
        "           \"pi DIGITS THREADS\" and prints the seconds it took to compute Pi and\n"
        "           its decimal digits.\n",
        peer_name);
  }
  std::printf("The program's own screen goes to %s.\n\n", run_log);
  std::filesystem::remove(run_log);

  TextTable table;
  table.add({"digits", "threads", "computation", "with writing", "Arb", "Arb / ours", "digits"});
  bool all_right = true;
  for (const u64 digits : sizes) {
    for (const Threads& threads : thread_counts) {
      const OurTimes ours = run_ours(digits, threads.k);
      all_right = all_right && ours.digits_right;
      std::string peer = "-", ratio = "-";
      if (with_peer) {
        const std::optional<double> seconds = run_peer(digits, threads.count);
        peer = seconds ? format_time(*seconds) : "failed";
        if (seconds) ratio = format_ratio(*seconds / ours.computation);
      }
      table.add({std::to_string(digits), std::to_string(threads.count),
                 format_time(ours.computation), format_time(ours.with_writing), peer, ratio,
                 ours.digits_right ? "right" : "WRONG"});
    }
  }
  table.print();
  std::printf("\nLoad average at the end: %s\n", load_average().c_str());
  return all_right ? 0 : 1;
}
