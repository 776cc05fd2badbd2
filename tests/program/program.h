// Runs the built program in the current directory, with the given text as the whole of its input.

#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/harness.h"

namespace vandrelith {

struct ProgramRun {
  std::string screen;
  int status;
};

ProgramRun run_program(std::string_view input);

// The same with the fault of that name injected (faulty/wraps.cpp lists them).
ProgramRun run_faulty_program(std::string_view input, std::string_view fault);

// For a program that need not end by itself: it is killed, and its status is -1, as soon as what
// it has printed satisfies `done`. Its standard error is part of the screen.
using StopWhen = std::function<bool(std::string_view screen)>;
ProgramRun run_program_until(std::string_view input, const StopWhen& done);
ProgramRun run_faulty_program_until(std::string_view input, std::string_view fault,
                                    const StopWhen& done);

// Whether the program runs under an emulator, where it is much slower.
bool program_is_emulated();

// How often `text` occurs in `screen`.
usize count_of(std::string_view screen, std::string_view text);

// An algorithm as Custom Compute a Constant reaches it.
struct DispatchRow {
  std::string_view choices;  // after "4\n": the constant and the algorithm
  std::string_view reference;
  std::string_view
      constant;  // the files are "constant - Dec - algorithm.txt" and "... - Hex - ..."
  std::vector<std::string_view> algorithms;
  std::string_view name = {};
};

inline void PrintTo(const DispatchRow& row, std::ostream* out) { *out << row.name; }

// Every driver that the menus reach, one row for each algorithm.
std::vector<DispatchRow> dispatch_rows();

// Expects the row's text files in the current directory to hold the reference digits.
void expect_files(const DispatchRow& row, u64 digits);

}  // namespace vandrelith
