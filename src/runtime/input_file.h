// The checked calls on files that the program reads.

#pragma once

#include <cstdio>

#include "platform/types.h"

namespace vandrelith {

// Stops the program if there is no such file.
u64 file_size_of(const char16_t* path);

void close_file_or_die(std::FILE* stream);

// "Invalid File": the file's contents are not what they should be.
[[noreturn]] void fatal_invalid_file();

}  // namespace vandrelith
