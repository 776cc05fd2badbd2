// Runs the built program in the current directory, with the given text as the whole of its input.

#pragma once

#include <string>
#include <string_view>

#include "support/harness.h"

namespace vandrelith {

struct ProgramRun {
  std::string screen;
  int status;
};

ProgramRun run_program(std::string_view input);

// The same with the fault of that name injected (faulty/wraps.cpp lists them).
ProgramRun run_faulty_program(std::string_view input, std::string_view fault);

// Whether the program runs under an emulator, where it is much slower.
bool program_is_emulated();

// How often `text` occurs in `screen`.
usize count_of(std::string_view screen, std::string_view text);

}  // namespace vandrelith
