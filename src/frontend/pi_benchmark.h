// Benchmark Pi: a timed Ram Only computation of Pi by the Chudnovsky formula whose last ten digits,
// clocks and corrected errors are checked, and the record of it in Validation.txt.

#pragma once

#include <string>

#include "frontend/checksum.h"
#include "platform/types.h"

namespace vandrelith {

// The expected last digits of a size that no independent computation has confirmed.
inline constexpr u64 no_reference_digits = ~u64{0};

// The digit file that a benchmark run leaves in the current directory.
inline constexpr const char16_t* benchmark_digit_file = u"Pi - Dec - Chudnovsky.txt";

// Stops the program unless the digit file ends in `expected` and no product had to be corrected.
// For a size with reference digits only.
void check_pi_digits(u64 expected);

// A time as the records write it: whole seconds and three digits of milliseconds, truncated.
std::string record_time(double seconds);

// As printf's "%g" shows it.
std::string format_g(double value);

// The processor's brand as records show it.
BrandBuffer record_brand();

// Whether the three clocks' times of a run (seconds) agree. Whether the four frequency readings
// agree, or need not, since the times spread by no more than `time_spread` seconds.
bool clocks_agree(double wall, double counter, double cycles);
bool frequencies_agree(u64 nominal, u64 before, u64 during, u64 after, double time_spread);

// Returns only once Validation.txt has been written, or, for a size without reference digits,
// once the run has been timed. Every failed check stops the program with status 1.
void run_validated_benchmark(u64 digits, u32 k, u64 expected);

}  // namespace vandrelith
