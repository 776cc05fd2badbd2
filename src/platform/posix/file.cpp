// Files on POSIX: write-through is O_DSYNC, "no sharing" is an flock, and a file made longer
// has its space reserved, so that a full disk shows at sizing and not in the middle of a run.

#include "platform/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/posix/errors.h"
#include "platform/utf8.h"

namespace vandrelith::platform {
namespace {

static_assert(sizeof(off_t) == 8);

bool succeeded(long result) { return result >= 0 || fail_with_errno(errno); }

// The lock stands in for a share mode. It belongs to the open file, so it excludes other openers in
// this process too. A file system that has no locks goes without. Gives -1 on failure.
int open_locked(const char16_t* path, int flags, int lock) {
  const int descriptor = open(to_utf8(path).c_str(), flags | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    if (errno == ENOENT && (flags & O_CREAT)) {
      fail(error_path_not_found);
    } else {
      fail_with_errno(errno);
    }
    return -1;
  }
  if (flock(descriptor, lock | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    close(descriptor);
    fail(error_sharing_violation);
    return -1;
  }
  return descriptor;
}

// Continues a read or a write that comes back short.
template <class Byte, class Call>
bool transfer(File file, Byte* data, usize bytes, Call call, ErrorCode fault, ErrorCode nothing) {
  while (bytes > 0) {
    const ssize_t done = call(int(file.handle), data, bytes);
    if (done == 0) return fail(nothing);
    if (done < 0) {
      if (errno == EINTR) continue;
      return fail_with_errno(errno, fault);
    }
    data += done;
    bytes -= done;
  }
  return true;
}

bool look_up(const char16_t* path, struct stat* status) {
  return succeeded(stat(to_utf8(path).c_str(), status));
}

}  // namespace

bool file_open(File* file, const char16_t* path, Access access) {
  // Outgrowing the process's file-size limit must be an error to report, not a silent death.
  [[maybe_unused]] static const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);

  const int mode = access == Access::write ? O_WRONLY : O_RDWR;
  file->handle = open_locked(path, mode | O_CREAT | O_DSYNC, LOCK_EX);
  return file->handle >= 0;
}

bool file_close(File file) { return succeeded(close(int(file.handle))); }

bool file_read(File file, void* destination, usize bytes) {
  return transfer(file, static_cast<char*>(destination), bytes, read, error_read_fault,
                  error_handle_eof);
}

bool file_write(File file, const void* source, usize bytes) {
  return transfer(file, static_cast<const char*>(source), bytes, write, error_write_fault,
                  error_disk_full);
}

bool file_seek(File file, u64 offset) {
  return lseek(int(file.handle), off_t(offset), SEEK_SET) >= 0 || fail_with_errno(errno);
}

bool file_flush(File file) { return succeeded(fsync(int(file.handle))); }

bool file_set_end(File file) {
  const int descriptor = int(file.handle);
  struct stat status;
  if (!succeeded(fstat(descriptor, &status))) return false;
  if (!S_ISREG(status.st_mode)) return true;  // a device has no end to set
  const off_t end = lseek(descriptor, 0, SEEK_CUR);
  if (end <= status.st_size) return succeeded(ftruncate(descriptor, end));

  const int error = posix_fallocate(descriptor, status.st_size, end - status.st_size);
  if (error == 0) return true;
  // A reservation that fails half-way keeps what it got, and would leave the disk full.
  succeeded(ftruncate(descriptor, status.st_size));
  return fail_with_errno(error);
}

// Only a regular file has a size to trust and an end that comes: a FIFO waits for a writer and a
// device may never end. The path is looked at before anything is opened, and what was opened is
// looked at again, in case the path changed meanwhile; the open itself does not wait for a FIFO's
// writer.
std::FILE* stream_open(const char16_t* path) {
  struct stat status;
  if (!look_up(path, &status)) return nullptr;
  if (!S_ISREG(status.st_mode)) {
    fail(error_access_denied);
    return nullptr;
  }
  const int descriptor = open_locked(path, O_RDONLY | O_NONBLOCK, LOCK_SH);
  if (descriptor < 0) return nullptr;
  // Reads wait for their bytes again once O_NONBLOCK is cleared.
  const bool regular = succeeded(fstat(descriptor, &status)) &&
                       (S_ISREG(status.st_mode) || fail(error_access_denied)) &&
                       succeeded(fcntl(descriptor, F_SETFL, 0));
  std::FILE* const stream = regular ? fdopen(descriptor, "rb") : nullptr;
  if (!stream) {
    if (regular) fail_with_errno(errno);
    close(descriptor);
  }
  return stream;
}

bool stream_seek(std::FILE* stream, u64 offset) {
  return succeeded(fseeko(stream, off_t(offset), SEEK_SET));
}

Lookup file_size(const char16_t* path, u64* bytes) {
  struct stat status;
  if (!look_up(path, &status)) return Lookup::missing;
  *bytes = status.st_size;
  return Lookup::found;
}

bool file_remove(const char16_t* path) { return succeeded(unlink(to_utf8(path).c_str())); }

bool directory_create(const char16_t* path) {
  return succeeded(mkdir(to_utf8(path).c_str(), 0777));
}

bool same_directory(const char16_t* a, const char16_t* b) {
  struct stat x, y;
  return look_up(*a ? a : u".", &x) && look_up(*b ? b : u".", &y) && x.st_dev == y.st_dev &&
         x.st_ino == y.st_ino;
}

}  // namespace vandrelith::platform
