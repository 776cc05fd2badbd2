// The POSIX errors in Windows' numbering, the large-page hint, and the end of the process.

#include "platform/system.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/posix/errors.h"

namespace vandrelith::platform {
namespace {

// Each thread keeps its own code. A success does not clear it, so it has meaning only right after
// a failure.
thread_local ErrorCode latest_error;

ErrorCode translate(int number, ErrorCode otherwise) {
  switch (number) {
    case ENOENT: return error_file_not_found;
    case ENOTDIR: return error_path_not_found;
    case EMFILE:
    case ENFILE: return error_too_many_open_files;
    case EACCES:
    case EPERM:
    case EISDIR: return error_access_denied;
    case EBADF: return error_invalid_handle;
    // pthread_create gives EAGAIN when resources for another thread run out, hence its place
    // beside ENOMEM.
    case EAGAIN:
    case ENOMEM: return error_not_enough_memory;
    case EROFS: return error_write_protect;
    case EINVAL: return error_invalid_parameter;
    case ENOSPC:
    case EDQUOT: return error_disk_full;
    case EEXIST: return error_already_exists;
    case ENAMETOOLONG: return error_filename_too_long;
    case EFBIG: return error_file_too_large;
    default: return otherwise;
  }
}

}  // namespace

bool fail(ErrorCode code) {
  latest_error = code;
  return false;
}

bool fail_with_errno(int number, ErrorCode otherwise) { return fail(translate(number, otherwise)); }

u32 last_error() { return latest_error; }

void prefer_large_pages(void* block, usize bytes) {
  const auto page = usize(sysconf(_SC_PAGESIZE));
  // Bytes up to the next page boundary, as madvise refuses an unaligned start: with 4096-byte
  // pages, a block at 0x1010 gives 4080.
  const usize lead = -reinterpret_cast<std::uintptr_t>(block) % page;
  if (bytes <= lead) return;
  // Rounding down to whole pages keeps the advice inside the block. A refusal is ignored and
  // leaves last_error() alone.
  madvise(static_cast<char*>(block) + lead, (bytes - lead) / page * page, MADV_HUGEPAGE);
}

void exit_process(int status) {
  // _Exit may drop what stdio still buffers, so this must come first.
  std::fflush(stdout);
  std::_Exit(status);
}

}  // namespace vandrelith::platform
