// The process as a whole: its last error, its memory and its end.

#pragma once

#include "platform/types.h"

namespace vandrelith::platform {

// Errors are numbered as Windows numbers them on every system, so that one set of messages and one
// published list explain them all.
enum ErrorCode : u32 {
  error_file_not_found = 2,
  error_path_not_found = 3,
  error_too_many_open_files = 4,
  error_access_denied = 5,
  error_invalid_handle = 6,
  error_not_enough_memory = 8,
  error_out_of_memory = 14,
  error_write_protect = 19,
  error_write_fault = 29,
  error_read_fault = 30,
  error_general_failure = 31,
  error_sharing_violation = 32,
  error_handle_eof = 38,
  error_invalid_parameter = 87,
  error_disk_full = 112,
  error_already_exists = 183,
  error_filename_too_long = 206,
  error_file_too_large = 223,
};

// Why the calling thread's latest failed platform call failed.
u32 last_error();

// A hint that a large block, not yet touched, will be walked with long strides.
void prefer_large_pages(void* block, usize bytes);

// Flushes the console and ends the process. No destructor runs: other threads may still be working.
[[noreturn]] void exit_process(int status);

}  // namespace vandrelith::platform
