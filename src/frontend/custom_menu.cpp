// The settings screen of "Custom Compute a Constant" and the loop that shows it, takes an entry and
// normalises the record again before the next screen.

#include "frontend/custom_menu.h"

#include "frontend/settings.h"
#include "runtime/console.h"

namespace vandrelith {
namespace {

// The index is the numeric value of a ComputationMode, so the order here must follow that
// enumeration, and a new mode needs its name added at the matching place.
constexpr const char* mode_names[] = {"", "Ram Only", "Basic Swap", "Advanced Swap"};

// Decides both whether entry 9 is shown and whether the loop accepts it, so the screen and the
// prompt cannot disagree.
bool swapping(const ComputeSettings& settings) {
  return settings.computation_mode > ComputationMode::ram_only;
}

void print_algorithm(const ComputeSettings& settings) {
  print("  2     Algorithm:   ");
  print(settings.algorithm_names[settings.algorithm]);
  // For this constant the parameter is k, which normalize_settings derives from the hexadecimal
  // digits. With k = 30, algorithm 0 shows 2^30, algorithm 1 shows 2^31, and algorithm 2 shows
  // both.
  if (settings.constant == ConstantId::euler) {
    const u32 k = settings.parameter;
    print("  ( n = 2^");
    print_uint(settings.algorithm == 1 ? k + 1 : k);
    if (settings.algorithm == 2) {
      print(" , 2^");
      print_uint(k + 1);
    }
    print(" )");
  }
  print("\n\n");
}

void print_output_format(u64 digits_per_file) {
  print("  7     Compress Output:   ");
  // The field holds either a real count or one of two reserved values, which must be ruled out
  // before it is printed as a number.
  if (digits_per_file == one_text_file) {
    print("No - Write digits to a text file.");
  } else if (digits_per_file == one_compressed_file) {
    print("Yes - Compress digits into one .vrx file.");
  } else {
    print(
        "Yes - Compress digits and split them into multiple\n"
        "                           files with  ");
    print_grouped(digits_per_file);
    print("  digits per file.");
  }
  print("\n\n");
}

void print_needs(const ComputeSettings& settings) {
  print("\n        Memory Needed:       ");
  // The record holds the bare estimate until run_computation adds the same margin, so the screen
  // shows what the run will reserve.
  print_byte_size(settings.memory_needed + run_heap_margin);
  print("\n");
  if (!swapping(settings)) return;
  print("        Disk Needed:         ");
  print_byte_size(settings.disk_needed);
  // The test also keeps a count of 0, which means the default path, out of the division below.
  if (settings.swap_disk_count > 1) {
    print("  ( ");
    print_byte_size(settings.disk_needed / settings.swap_disk_count);
    print(" per disk )");
  }
  print("\n");
}

}  // namespace

void print_settings(const ComputeSettings& settings) {
  print("Custom Compute a Constant\n\n\n");
  print("Current Settings: (select option # to change setting)\n\n");
  print(std::string("  1     Constant:    ") + settings.long_name + "\n");
  print_algorithm(settings);

  print("  3     Decimal Digits:        " + format_grouped(settings.decimal_digits) + "\n");
  print("  4     Hexadecimal Digits:    " + format_grouped(settings.hex_digits) + "\n\n");

  print("  5     Threading Mode:    ");
  if (settings.threading_mode == 0) {
    print("Multi-Threading Disabled");
  } else {
    // The mode is an exponent: 3 prints 8 threads.
    print(format_grouped(u64{1} << settings.threading_mode) + " threads");
  }
  print("\n  6     Write Digits To:   ");
  if (settings.output_path != nullptr) {
    print(std::u16string_view(settings.output_path));
  } else {
    print("Default Path");
  }
  print("\n");
  print_output_format(settings.digits_per_file);

  print(std::string("  8     Computation Mode:    ") + mode_names[u32(settings.computation_mode)] +
        "\n");
  if (swapping(settings)) {
    print("  9     Swap Disks:          ");
    if (settings.swap_disk_count == 0) {
      print("None Selected - Use Default Path");
    } else {
      print_grouped(settings.swap_disk_count);
    }
    print("\n");
  }
  print_needs(settings);
  print("\n  0     Start Computation!\n");
}

void custom_compute_menu(ComputeSettings* settings) {
  for (;;) {
    // Normalising at the top means that the screen shows estimates for the entry just changed, and
    // that choice 0 returns a record nothing has touched since.
    normalize_settings(settings);
    print_settings(*settings);
    print("\n\n\n");
    // The upper bound moves with the mode, so the default case below stands for entry 9 alone.
    const u32 choice = prompt_number<u32>("option = ", 0, swapping(*settings) ? 9 : 8);
    print("\n");
    switch (choice) {
      case 0: return;
      case 1: menu_constant(settings); break;
      case 2: menu_algorithm(settings); break;
      case 3: menu_decimal_digits(settings); break;
      case 4: menu_hex_digits(settings); break;
      case 5:
        // The thread count is an input of the estimators, so a new value makes the old estimates
        // stale.
        settings->threading_mode = select_threading_mode();
        normalize_settings(settings);
        break;
      case 6: menu_output_path(settings); break;
      case 7: menu_output_format(settings); break;
      case 8: menu_computation_mode(settings); break;
      default: menu_swap_disks(settings); break;
    }
  }
}

}  // namespace vandrelith
