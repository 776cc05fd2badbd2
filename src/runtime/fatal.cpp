// The stops print and pause under one lock, so that of several failing threads the first has the
// last word.

#include "runtime/fatal.h"

#include <mutex>

#include "platform/system.h"
#include "platform/terminal.h"
#include "runtime/console.h"

namespace vandrelith {
namespace {

// What the published list of system error codes calls the commonest failures.
const char* describe_error(u32 code) {
  switch (code) {
    case platform::error_access_denied: return "Access Denied";
    case platform::error_not_enough_memory:
    case platform::error_out_of_memory: return "Not Enough Memory";
    case platform::error_write_fault: return "Write Fault";
    case platform::error_read_fault: return "Read Fault";
    default:
      return "Unknown Error, See:\n"
             "https://learn.microsoft.com/windows/win32/debug/system-error-codes";
  }
}

// When several threads fail at once, the first has the last word: the others wait here for the end.
void claim_the_stop() {
  static std::mutex stopping;
  stopping.lock();
}

[[noreturn]] void pause_and_exit(int status) {
  pause_console();
  platform::exit_process(status);
}

}  // namespace

void fatal_stop(std::string_view text, int status) {
  claim_the_stop();
  print(text);
  pause_and_exit(status);
}

// This one allocates nothing, since it also reports that memory has run out.
void fatal_message(std::string_view text) {
  claim_the_stop();
  print("\n\n");
  print(text);
  print("\n\n");
  pause_and_exit(1);
}

void fatal_out_of_memory() { fatal_message("Memory Allocation Failure."); }

void fatal_read_error() { fatal_message("Error Reading File."); }

void fatal_hardware_error() {
  fatal_stop(
      "\n\n\n\n"
      "HARDWARE ERROR DETECTED:\n\n"
      "An error has been detected.\n"
      "No attempt will made to correct it because ECC is disabled.\n\n"
      "Please check your hardware. :)\n\n");
}

void fatal_transform_limit() {
  fatal_stop(
      "\n\nFATAL ERROR: Limit Exceeded\n\n"
      "Architectural Limit Exceeded: Hybrid Number-Theoretic Transform\n\n"
      "The transform parameters is over the limit that can be represented\n"
      "under the current address space.\n");
}

void fatal_assertion(const char* kind, const char* operation, const char* detail) {
  fatal_stop(std::string("\n\nFATAL ERROR: Assertion Failure\n\n") + kind + operation + "\n\n" +
             detail +
             "\n\n\nIf this error shows up consistantly with the current options,\n"
             "please report it as a bug.\n\n"
             "If this error comes and goes with the current options,\n"
             "please check your hardware for reliability issues.\n"
             "Are you overclocking?\n\n"
             "Terminating Program...\n");
}

void print_windows_error() {
  const u32 code = platform::last_error();
  print("Windows Error Code: " + std::to_string(code) + "    " + describe_error(code) + "\n");
}

void fatal_system_error(std::string_view text) {
  claim_the_stop();
  print(text);
  print_windows_error();
  pause_and_exit(1);
}

// Without anybody to put things right, every further attempt would fail the same way. The last
// error is the platform's record of its latest failed call, which neither the question nor the
// printing changes.
void wait_before_retry(std::string_view text) {
  if (!platform::terminal_is_interactive()) fatal_system_error(text);
  print(text);
  print_windows_error();
  print("\nRe-attempting...\n");
  if (!pause_console()) platform::exit_process(1);
}

}  // namespace vandrelith
