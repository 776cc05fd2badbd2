// The stops for files that the program reads: one that is missing, one that will not close, or one
// whose contents cannot be used.

#include "runtime/input_file.h"

#include "platform/file.h"
#include "runtime/fatal.h"

namespace vandrelith {

u64 file_size_of(const char16_t* path) {
  u64 bytes = 0;
  const platform::Lookup result = platform::file_size(path, &bytes);
  if (result == platform::Lookup::missing) fatal_message("Path does not exist.");
  if (result == platform::Lookup::close_failed) fatal_message("Unable to close file handle.");
  return bytes;
}

void close_file_or_die(std::FILE* stream) {
  if (std::fclose(stream) != 0) fatal_message("Unable to close file.");
}

void fatal_invalid_file() { fatal_message("Invalid File"); }

}  // namespace vandrelith
