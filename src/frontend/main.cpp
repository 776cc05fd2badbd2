// The program. It ignores its arguments: everything is chosen in the menus.

#include "frontend/main_menu.h"
#include "platform/types.h"
#include "runtime/console.h"
#include "runtime/fatal.h"

namespace vandrelith {
namespace {

// The arithmetic rests on words of exactly 32 bits: doubling 1 reaches 0 after 32 steps.
bool check_word_size() {
  u32 value = 1;
  u32 bits = 0;
  for (; value != 0; value <<= 1) ++bits;
  if (bits != 32) {
    fatal_stop("bits per word != 2^VL_WORD_MAG\n\nThe program has not been compiled correctly.\n");
  }
  return true;
}

// Runs before main.
[[maybe_unused]] const bool word_size_checked = check_word_size();

}  // namespace
}  // namespace vandrelith

int main() {
  const int status = vandrelith::main_menu();
  vandrelith::print("\n\n\n");
  vandrelith::pause_console();
  return status;
}
