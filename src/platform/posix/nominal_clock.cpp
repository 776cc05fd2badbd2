// Linux has no one place for the nominal clock, so the sources are tried from the most to the least
// exact. What the cores run at right now, or can boost to, is not what is wanted.

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "platform/processor.h"

namespace vandrelith::platform {
namespace {

// The number on the first line of the file that matches the format, or 0.
double scan_file(const char* path, const char* format) {
  std::FILE* const file = std::fopen(path, "r");
  if (!file) return 0;
  double value = 0;
  char line[256];
  while (std::fgets(line, sizeof line, file) && std::sscanf(line, format, &value) != 1) {
  }
  std::fclose(file);
  return value;
}

}  // namespace

u32 nominal_mhz() {
  // The kernel derives its "bogomips" from the time-stamp counter's rate: it is twice that, in MHz.
  // Unlike "cpu MHz", it does not follow the load, and virtual machines have it too.
  for (const double mhz :
       {scan_file("/proc/cpuinfo", "bogomips : %lf") / 2,
        scan_file("/sys/devices/system/cpu/cpu0/cpufreq/base_frequency", "%lf") / 1000,
        scan_file("/proc/cpuinfo", "cpu MHz : %lf")}) {
    if (mhz >= 100 && mhz <= 100'000) return u32(std::lround(mhz));
  }
  return 0;
}

}  // namespace vandrelith::platform
