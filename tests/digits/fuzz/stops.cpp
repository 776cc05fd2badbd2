// Stands in for runtime/fatal.cpp in the fuzz targets: each stop throws, with the status that the
// program would have ended with.

#include "stops.h"

#include "runtime/fatal.h"

namespace vandrelith {

void fatal_stop(std::string_view, int status) { throw Stopped{status}; }
void fatal_message(std::string_view) { throw Stopped{1}; }
void fatal_out_of_memory() { throw Stopped{1}; }
void fatal_read_error() { throw Stopped{1}; }
void fatal_hardware_error() { throw Stopped{1}; }
void fatal_transform_limit() { throw Stopped{1}; }
void fatal_assertion(const char*, const char*, const char*) { throw Stopped{1}; }
void print_windows_error() {}
void fatal_system_error(std::string_view) { throw Stopped{1}; }
void wait_before_retry(std::string_view) { throw Stopped{1}; }

}  // namespace vandrelith
