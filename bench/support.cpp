// Operands come from mt19937 with the top word made odd, processor time from getrusage, the load
// from /proc/loadavg, and the screen's redirection from dup2 on standard output.

#include "support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>
#include <thread>

#include "platform/build.h"
#include "platform/processor.h"

namespace vandrelith::bench {

Words random_words(usize n, u32 seed) {
  std::mt19937 random(seed);
  Words words(n);
  std::ranges::generate(words, random);
  // An odd top word cannot be zero, so the number really has n words. The test is needed because
  // back() on an empty vector is undefined.
  if (n != 0) words.back() |= 1;
  return words;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Adds user and system time, so with several busy threads the result can grow faster than the wall
// clock.
double process_seconds() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](timeval t) { return double(t.tv_sec) + 1e-6 * double(t.tv_usec); };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::string format_time(double seconds) {
  const char* const units[] = {"s", "ms", "us", "ns"};
  // For 0.0000123 the loop scales twice, to 12.3 with unit 2, which prints as "12.3 us". It stops
  // at ns, so still smaller times print as a fraction of one.
  int unit = 0;
  while (unit < 3 && seconds < 1) seconds *= 1000, ++unit;
  char text[32];
  std::snprintf(text, sizeof text,
                seconds < 10    ? "%.2f %s"
                : seconds < 100 ? "%.1f %s"
                                : "%.0f %s",
                seconds, units[unit]);
  return text;
}

ScreenToFile::ScreenToFile(const char* path) : saved(dup(STDOUT_FILENO)) {
  // Text already buffered must leave before descriptor 1 changes, or it would land in the file.
  std::fflush(stdout);
  const int file = open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
  dup2(file, STDOUT_FILENO);
  // Descriptor 1 now refers to the open file too, so this one is no longer needed.
  close(file);
}

ScreenToFile::~ScreenToFile() {
  // The reverse order of the same rule: buffered text belongs to the file and goes out before the
  // screen returns.
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
}

std::string format_ratio(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", x);
  return text;
}

std::string load_average() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  // The stream tests false if the file did not open or any of the three reads failed.
  return file ? one + " " + five + " " + fifteen : "unknown";
}

void print_machine() {
  std::printf("Processor: %s, %u logical processors\n", platform::processor_brand().c_str(),
              std::max(1u, std::thread::hardware_concurrency()));
  const std::time_t now = std::time(nullptr);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  std::printf("Compiler:  GCC %s, %s build\n", __VERSION__, is_64_bit ? "64-bit" : "32-bit");
  std::printf("Date:      %s\n", date);
  std::printf("Load average at the start: %s\n", load_average().c_str());
}

void TextTable::print() const {
  std::vector<usize> widths;
  for (const auto& row : rows) {
    // Rows may differ in length. The list of widths only grows, and new columns start at zero.
    widths.resize(std::max(widths.size(), row.size()));
    for (usize i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  for (const auto& row : rows) {
    std::string line;
    for (usize i = 0; i < row.size(); ++i) {
      const std::string& cell = row[i];
      // The first column reads left to right, the figures line up on the right.
      const std::string pad(widths[i] - cell.size(), ' ');
      // The padding cannot underflow, since each width is the maximum over its column.
      line += i == 0 ? cell + pad : "  " + pad + cell;
    }
    std::printf("%s\n", line.c_str());
  }
  std::fflush(stdout);
}

}  // namespace vandrelith::bench
