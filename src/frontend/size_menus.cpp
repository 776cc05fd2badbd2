// The entries that size the run: its digits, the format of its files and its computation mode.

#include <cmath>

#include "frontend/custom_menu.h"
#include "frontend/settings.h"
#include "platform/build.h"
#include "runtime/console.h"

namespace vandrelith {
namespace {

// log(16) / log(10).
constexpr double decimal_digits_per_hex_digit = 1.2041199826559246;

// Beyond so many words, or where neither mode fits the address space, a run would need Advanced
// Swap, which is not implemented.
constexpr u64 advanced_swap_words = by_build<u64>(10'000'000'000'000, 88'000'000);

bool needs_advanced_swap(const ComputeSettings& settings) {
  return settings.words > advanced_swap_words ||
         (settings.words >= min_swap_words &&
          mode_floor(settings) == ComputationMode::advanced_swap);
}

void print_advanced_swap_refusal() {
  print(
      "Computing this many digits will require Advanced Swap Mode.\n"
      "This feature has not been implemented yet.\n\n");
  pause_console();
}

// Reads counts until `take` stores one that it accepts; a size that needs Advanced Swap is then
// refused, and the previous count and mode are restored.
template <class Take>
void menu_digit_count(ComputeSettings* settings, Take take) {
  const u64 previous = settings->decimal_digits;
  const ComputationMode previous_mode = settings->computation_mode;
  for (;;) {
    print("Digits = ");
    u64 count;
    const bool read = read_number(&count, ~u64{0});
    print("\n");
    if (read && take(count)) break;
  }
  normalize_settings(settings);
  if (needs_advanced_swap(*settings)) {
    print_advanced_swap_refusal();
    set_decimal_digits(settings, previous);
    settings->computation_mode = previous_mode;
    print("\n");
  }
  normalize_settings(settings);
}

}  // namespace

void menu_decimal_digits(ComputeSettings* settings) {
  print("Select the # of decimal digits to compute:\n");
  menu_digit_count(settings, [&](u64 count) {
    const char* const refusal = set_decimal_digits(settings, count);
    if (refusal != nullptr) print(std::string("Error: ") + refusal + "\n");
    return refusal == nullptr;
  });
}

// Hexadecimal counts too small to make 5 words are refused as decimal ones are.
void menu_hex_digits(ComputeSettings* settings) {
  menu_digit_count(settings, [&](u64 count) {
    // The limit is on the whole digits: a count whose product falls just above it is taken.
    const double decimal_digits = std::trunc(double(count) * decimal_digits_per_hex_digit);
    if (decimal_digits > double(settings->max_digits)) {
      print("Error: Limit Exceeded\n");
      return false;
    }
    if (words_for(count) < 5) {
      print("Error: # of digits is out of range\n");
      return false;
    }
    settings->hex_digits = count;
    settings->decimal_digits = u64(decimal_digits);
    settings->words = words_for(count);
    return true;
  });
}

void menu_output_format(ComputeSettings* settings) {
  if (settings->hex_digits < min_compressed_hex_digits) {
    settings->digits_per_file = one_text_file;
    print("Computation is too small for compression.\n\n");
    pause_console();
    print("\n");
    return;
  }
  print(
      "Select an Output Format:\n\n"
      "  0     Write to a text file. Do not compress.\n"
      "  1     Compress digits into a single .vrx file.\n"
      "  2     Compress digits into multiple .vrx files with a user-specified\n"
      "        number of digits per file.\n"
      "\n");
  const u32 choice = prompt_number<u32>("option = ", 0, 2);
  print("\n");
  if (choice == 0) settings->digits_per_file = one_text_file;
  if (choice == 1) settings->digits_per_file = one_compressed_file;
  if (choice == 2) {
    settings->digits_per_file =
        prompt_number<u64>("Digits per Compressed File = ", 1'000'000, settings->hex_digits - 1);
    print("\n");
  }
  normalize_settings(settings);
}

// Offers the modes from the lowest that fits the address space; swapping only for large runs.
void menu_computation_mode(ComputeSettings* settings) {
  const bool large = settings->words >= min_swap_words;
  const ComputationMode floor = large ? mode_floor(*settings) : ComputationMode::ram_only;
  if (floor == ComputationMode::advanced_swap) {
    print_advanced_swap_refusal();
    print("\n");
    return;
  }
  const auto top = large ? ComputationMode::basic_swap : ComputationMode::ram_only;
  const auto offered = [&](ComputationMode mode) { return floor <= mode && mode <= top; };

  print("Select a Mode:\n\n");
  print("Option      Mode                Approx. Memory Needed\n\n");
  if (offered(ComputationMode::ram_only)) {
    print(" 1      Ram Only                    " +
          format_byte_size(memory_in_mode(*settings, ComputationMode::ram_only)) + "\n");
  }
  if (offered(ComputationMode::basic_swap)) {
    print(" 2      Basic Disk Swapping         " +
          format_byte_size(memory_in_mode(*settings, ComputationMode::basic_swap)) + "\n");
  }
  print("\n");
  const u32 choice = prompt_number<u32>("option = ", u32(floor), u32(top));
  print("\n");
  set_computation_mode(settings, ComputationMode(choice));
}

}  // namespace vandrelith
