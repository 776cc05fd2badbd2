// "Validate a Pi Benchmark": the values of a record typed back in, and the time that its checksum
// carries when they are the values it was made for.

#pragma once

namespace vandrelith {

// Prints the validated time, or stops the program with "Invalid Checksum" and status 1. Records
// written before the version line existed are read without one.
void validate_benchmark();

}  // namespace vandrelith
