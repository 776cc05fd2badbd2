// The entries that choose what to compute: the constant and its algorithm.

#include "frontend/custom_menu.h"
#include "frontend/settings.h"
#include "runtime/console.h"

namespace vandrelith {

// Stores the user's choice of constant, or of algorithm, in the ComputeSettings and normalizes the
// record after each change. menu_constant casts the typed number straight to ConstantId, so the
// numbers on screen must equal the enum's values; 6 and 7 are not accepted. menu_algorithm lists
// the texts that the settings currently hold, so it depends on the constant chosen before.
void menu_constant(ComputeSettings* settings) {
  print(
      "Compute a Constant: (in ascending order of difficulty to compute)\n\n"
      "  0         Sqrt(n)                                  \n"
      "  1         Golden Ratio                = 1.618034...\n"
      "\n"
      "  2         e                           = 2.718281...\n"
      "  3         Pi                          = 3.141592...\n"
      "  4         Log(2)                      = 0.693147...\n"
      "  5         Log(10)                     = 2.302585...\n"
      "  8         Zeta(3) (Apery's Constant)  = 1.202056...\n"
      "\n"
      "  9         Catalan's Constant          = 0.915965...\n"
      " 10         Euler-Mascheroni Constant   = 0.577215...\n");
  print("\nEnter your choice:\n");
  const auto id = ConstantId(prompt_number<u32>(
      "option = ", [](u32 choice) { return choice <= 5 || (8 <= choice && choice <= 10); }));
  print("\n");

  select_constant(nullptr, settings, id);
  // The id does not change in here, so this acts as an if that repeats: other constants skip it,
  // and for a square root only an accepted operand, signalled by a null refusal, ends it.
  while (id == ConstantId::sqrt) {
    print("\nSquare Root of n\n");
    const u32 n = prompt_number<u32>("n = ", 2);
    print("\n");
    const char* const refusal = set_sqrt_operand(settings, n);
    if (refusal == nullptr) break;
    print(std::string(refusal) + "\nPlease choose something more interesting :)\n");
  }
  normalize_settings(settings);
}

void menu_algorithm(ComputeSettings* settings) {
  print("Select an Algorithm:\n\n");
  u32 count = 0;
  // A null entry ends the list, and the count bounds the prompt. The stored algorithm counts from
  // 0: option 3 of three becomes 2.
  for (; settings->algorithm_menu[count] != nullptr; ++count) {
    print_grouped(count + 1, 3);
    print(std::string("     ") + settings->algorithm_menu[count] + "\n");
  }
  print("\nEnter your choice:\n");
  settings->algorithm = prompt_number<u32>("option = ", 1, count) - 1;
  print("\n");
  normalize_settings(settings);
}

}  // namespace vandrelith
