// The ways the program stops on an error. Each prints its message, pauses and ends the whole
// process, from whichever thread it is called.

#pragma once

#include <string>
#include <string_view>

namespace vandrelith {

// Prints the text as it is.
[[noreturn]] void fatal_stop(std::string_view text, int status = 1);

// Prints the text between blank lines.
[[noreturn]] void fatal_message(std::string_view text);

[[noreturn]] void fatal_out_of_memory();
[[noreturn]] void fatal_read_error();
[[noreturn]] void fatal_hardware_error();
[[noreturn]] void fatal_transform_limit();

// The kinds of failed assertion.
inline constexpr const char* impossible_result = "Impossible Functional Result: ";
inline constexpr const char* algorithmic_failure = "Critical Algorithmic Failure: ";
inline constexpr const char* invalid_alignment = "Invalid Data Alignment: ";

[[noreturn]] void fatal_assertion(const char* kind, const char* operation, const char* detail);

// Describes the calling thread's last platform error.
void print_windows_error();

// Prints the text and the last platform error, and stops.
[[noreturn]] void fatal_system_error(std::string_view text);

// Prints the text and the last platform error, and returns once the user has had the chance to put
// things right. Stops if there is nobody to press a key.
void wait_before_retry(std::string_view text);

}  // namespace vandrelith
