// The memory-limit menu of the stress test.

#include <array>

#include "frontend/stress_test.h"
#include "runtime/console.h"

namespace vandrelith {
namespace {

// Turns a numbered choice or a typed size into a byte limit and hands it to start_stress_test,
// which does not return. The same count of presets bounds both the printed rows and the accepted
// options.
constexpr u64 mib = u64{1} << 20;
constexpr u64 gib = u64{1} << 30;

// The menu offers those below stress_limit_cap - 1: in vandrelith32 the first three.
constexpr std::array<u64, 18> limits = {
    512 * mib, 1 * gib,  3 * gib / 2, 2 * gib,  3 * gib,  5 * gib,  7 * gib,  10 * gib,  14 * gib,
    16 * gib,  22 * gib, 30 * gib,    45 * gib, 60 * gib, 68 * gib, 90 * gib, 120 * gib, 136 * gib};

// Counting stops at the first preset that is too large, so the table must stay in ascending order.
constexpr u32 offered = [] {
  u32 n = 0;
  while (n < limits.size() && limits[n] < stress_limit_cap - 1) ++n;
  return n;
}();

// Asks again until the size is at least min_stress_limit and below stress_limit_cap.
u64 read_custom_limit() {
  print("Enter a limit: (e.g. 512MB, 1GB, etc...)\n");
  for (;;) {
    print("bytes = ");
    const u64 limit = read_byte_size();
    if (limit < min_stress_limit) {
      print("You must select at least 64MB.\n\n");
    } else if (limit >= stress_limit_cap) {
      print("Limit exceeded.\n\n");
    } else {
      return limit;
    }
  }
}

}  // namespace

void stress_test_menu() {
  print(
      "Stress Test\n\n"
      "This option will perform a continuous stress test on your system.\n\n\n"
      "Select a memory limit:\n\n"
      "It is HIGHLY recommended that you use as much memory as you can.\n"
      "The more memory you use, the better the stress test will be able to load all\n"
      "the cores.\n\n");

  print("Option:     Memory Limit:           Option:     Memory Limit:\n\n");
  const u32 rows = (offered + 1) / 2;
  // Numbers run down the left column, then the right. With 3 presets there are 2 rows: 1 beside 3,
  // then 2 alone.
  for (u32 j = 0; j < rows; ++j) {
    std::string row = format_grouped(j + 1, 3) + "            " + format_byte_size(limits[j]);
    if (rows + j < offered) {
      row += "                " + format_grouped(rows + j + 1, 3) + "            " +
             format_byte_size(limits[rows + j]);
    }
    print(row + "\n");
  }
  print("                        " + format_grouped(0, 3) + "    Custom\n\n");

  const u32 option = prompt_number<u32>("option = ", 0, offered);
  print("\n");
  // Presets are numbered from 1, so option 3 takes limits[2], 1.5 GiB.
  const u64 limit = option == 0 ? read_custom_limit() : limits[option - 1];

  print("\n\n\nBeginning continuous stress test...\n\nMemory Limit: " + format_byte_size(limit) +
        "\n\n");
  // Each worker's heap gets half: the 64 MiB minimum gives 32 MiB, above min_worker_budget.
  start_stress_test(limit);
}

}  // namespace vandrelith
