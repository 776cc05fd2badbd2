// The banner, the main menu, the About and warning screens, and Custom Compute's one run, which
// refuses a record that no driver serves rather than reserve its memory and compute nothing.

#include "frontend/main_menu.h"

#include <string_view>

#include "digits/compare.h"
#include "digits/viewer.h"
#include "frontend/batch.h"
#include "frontend/benchmark_menu.h"
#include "frontend/constant_table.h"
#include "frontend/custom_menu.h"
#include "frontend/run.h"
#include "frontend/settings.h"
#include "frontend/stress_test.h"
#include "frontend/validation.h"
#include "platform/build.h"
#include "runtime/console.h"

namespace vandrelith {
namespace {

// Must match the highest number in the menu text of main_menu, whose switch handles that number in
// its default case.
constexpr u32 last_choice = 8;

void print_about() {
  print("\n\nvandrelith - Multi-Threaded Computation of Mathematical Constants\n\n");
  print(std::string("Version: ") + version_text + "\n");
  print(
      "Written in C++ with its own multiple-precision arithmetic.\n"
      "Where to get it and where to report bugs: see README.md.\n\n"
      "vandrelith computes Sqrt(n), the Golden Ratio, e, Pi, Log(2), Log(10), Zeta(3),\n"
      "Catalan's constant and the Euler-Mascheroni constant to as many digits as memory\n"
      "and disk allow, and writes them as text files or as compressed digit files, which\n"
      "its Digit Viewer shows and Compare Digits compares.\n\n"
      "To overclockers: vandrelith is a multi-threaded Pi program. A large computation\n"
      "keeps every processor busy for a long time, and one wrong digit shows that the\n"
      "machine was not stable.\n\n"
      "Disclaimer:\n"
      "This software is provided as is, without any guarantee of suitability or\n"
      "fitness for any use. It may contain errors. You use it at your own risk, and\n"
      "no responsibility is taken for any damage caused by its use.\n");
}

void print_warning() {
  print(
      "\n\n"
      "A Word of Warning...\n"
      "\n"
      "Performing large multi-threaded computations using this program may\n"
      "subject your computer to extremely high levels of stress for extended\n"
      "periods of time. To protect your computer, MAKE SURE that your hardware\n"
      "is stable and fit before performing large computations. I will take\n"
      "absolutely no responsibility for any damage that may be caused by this\n"
      "program.\n");
}

// The 1 it returns becomes the exit status of the program, by way of custom_compute and main_menu.
int not_available(std::string_view feature) {
  print(std::string(feature) + " is not available in this build.\n");
  return 1;
}

// A record that no driver serves would reserve its memory, compute nothing and look like success.
int custom_compute() {
  ComputeSettings settings;
  // The null heap puts the names in malloc's memory. The run's own heap cannot exist yet, because
  // its size comes from the estimate for the settings still to be chosen.
  init_settings(nullptr, &settings);
  custom_compute_menu(&settings);
  int status = 0;
  // Tested ahead of the driver lookup so that the message names the mode. ModeDrivers has slots
  // for Ram Only and Basic Swap alone, so the second message, which names the constant and its
  // algorithm, would give the wrong reason.
  if (settings.computation_mode == ComputationMode::advanced_swap) {
    status = not_available("Advanced Swap Mode");
  } else if (select_driver(settings) == nullptr) {
    // The text is a new string built from long_name, so it must be made before destroy_settings
    // frees that name.
    status = not_available(std::string(settings.long_name) + " by " +
                           settings.algorithm_names[settings.algorithm]);
  } else {
    // The seconds it returns are not used here, and the status stays 0. run_computation would also
    // return 0 seconds for a record without a driver, which is why the lookup above comes first.
    run_computation(&settings);
  }
  // The refused records come through here too. They have no heap yet, which destroy_settings
  // allows for, but they do own names and perhaps an output path and a list of swap disks.
  destroy_settings(&settings);
  return status;
}

}  // namespace

void print_banner() {
  print(std::string("vandrelith v") + version_number + "            ( see README.md )\n");
  print("Computes mathematical constants to very many digits\n\n");
  print("Distribute Freely - Please Report any Bugs\n\n");
  print(std::string("Version: ") + build_tag + "\n\n\n");
}

// There is no loop: one choice is served, and its status goes back to main, which pauses the
// console before it exits. The menu text, last_choice and the switch have to be changed together
// when an entry is added.
int main_menu() {
  print_banner();
  print(
      "  0         Benchmark Pi\n"
      "  1         Validate a Pi Benchmark\n"
      "  2         Batch Benchmark Pi  (run multiple benchmarks)\n"
      "  3         Stress Test (beta)\n"
      "\n"
      "  4         Custom Compute a Constant\n"
      "                -   Compute other constants (e, Golden Ratio, etc...)\n"
      "                -   Choose your own settings\n"
      "\n"
      "  5         Digit Viewer        (view digits from .txt and .vrx files)\n"
      "  6         Compare Digits      (compare digits from different runs)\n"
      "\n"
      "  7         About\n"
      "  8         A Word of Warning...\n");
  print("\nEnter your choice:\n");
  // The bounds leave 8 as the one number without a case of its own, so the default below is the
  // warning screen.
  const u32 choice = prompt_number<u32>("option = ", 0, last_choice);
  print("\n\n");

  switch (choice) {
    case 0: benchmark_menu(); return 0;
    case 1: validate_benchmark(); return 0;
    case 2: batch_benchmark(); return 0;
    case 3: stress_test_menu();
    case 4: return custom_compute();
    case 5: digit_viewer(); return 0;
    case 6: compare_digits(); return 0;
    case 7: print_about(); return 0;
    default: print_warning(); return 0;
  }
}

}  // namespace vandrelith
