// Files on Windows: paths go to the system as UTF-16, write-through is FILE_FLAG_WRITE_THROUGH and
// "no sharing" is a share mode of 0; every file is binary.

#include "platform/file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>

#include "platform/windows/errors.h"

namespace vandrelith::platform {
namespace {

const wchar_t* wide(const char16_t* path) { return reinterpret_cast<const wchar_t*>(path); }

HANDLE open_existing(const char16_t* path, DWORD access, DWORD share, DWORD flags) {
  return CreateFileW(wide(path), access, share, nullptr, OPEN_EXISTING, flags, nullptr);
}

// ReadFile and WriteFile move at most what a DWORD counts; a call that comes back short is
// continued, and one that moves nothing is the end of the file or of the disk.
template <class Byte, class Call>
bool transfer(File file, Byte* data, usize bytes, Call call, ErrorCode nothing) {
  while (bytes > 0) {
    const DWORD step = DWORD(std::min<usize>(bytes, max_io_chunk));
    DWORD done = 0;
    if (!succeeded(call(handle_of(file.handle), data, step, &done, nullptr))) return false;
    if (done == 0) return fail(nothing);
    data += done;
    bytes -= done;
  }
  return true;
}

// The volume and the file number name a file however its path is spelt.
bool identify(const char16_t* path, BY_HANDLE_FILE_INFORMATION* information) {
  constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const HANDLE handle =
      open_existing(*path ? path : u".", 0, share_all, FILE_FLAG_BACKUP_SEMANTICS);
  if (handle == INVALID_HANDLE_VALUE) return fail_with_last_error();
  const bool known = succeeded(GetFileInformationByHandle(handle, information));
  CloseHandle(handle);
  return known;
}

}  // namespace

bool file_open(File* file, const char16_t* path, Access access) {
  const DWORD rights = access == Access::write ? GENERIC_WRITE : GENERIC_READ | GENERIC_WRITE;
  const HANDLE handle = CreateFileW(wide(path), rights, 0, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
  file->handle = reinterpret_cast<std::intptr_t>(handle);
  return handle != INVALID_HANDLE_VALUE || fail_with_last_error();
}

bool file_close(File file) { return succeeded(CloseHandle(handle_of(file.handle))); }

bool file_read(File file, void* destination, usize bytes) {
  return transfer(file, static_cast<char*>(destination), bytes, ReadFile, error_handle_eof);
}

bool file_write(File file, const void* source, usize bytes) {
  return transfer(file, static_cast<const char*>(source), bytes, WriteFile, error_disk_full);
}

bool file_seek(File file, u64 offset) {
  LARGE_INTEGER position;
  position.QuadPart = LONGLONG(offset);
  return succeeded(SetFilePointerEx(handle_of(file.handle), position, nullptr, FILE_BEGIN));
}

bool file_flush(File file) { return succeeded(FlushFileBuffers(handle_of(file.handle))); }

bool file_set_end(File file) { return succeeded(SetEndOfFile(handle_of(file.handle))); }

// Others may read the file meanwhile, but not write it. Only a file on a disk has a size to trust
// and an end that comes: a pipe or a device is closed again before anything is read from it.
std::FILE* stream_open(const char16_t* path) {
  const HANDLE handle = open_existing(path, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL);
  if (handle == INVALID_HANDLE_VALUE) {
    fail_with_last_error();
    return nullptr;
  }
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    fail(error_access_denied);
    return nullptr;
  }
  const int descriptor = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_RDONLY);
  std::FILE* const stream = descriptor >= 0 ? _fdopen(descriptor, "rb") : nullptr;
  if (stream) return stream;
  if (descriptor >= 0) {
    _close(descriptor);
  } else {
    CloseHandle(handle);
  }
  fail(error_too_many_open_files);
  return nullptr;
}

bool stream_seek(std::FILE* stream, u64 offset) {
  return _fseeki64(stream, i64(offset), SEEK_SET) == 0 || fail(error_invalid_parameter);
}

Lookup file_size(const char16_t* path, u64* bytes) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(wide(path), &found);
  if (search == INVALID_HANDLE_VALUE) {
    fail_with_last_error();
    return Lookup::missing;
  }
  *bytes = u64{found.nFileSizeHigh} << 32 | found.nFileSizeLow;
  return succeeded(FindClose(search)) ? Lookup::found : Lookup::close_failed;
}

bool file_remove(const char16_t* path) { return succeeded(DeleteFileW(wide(path))); }

bool directory_create(const char16_t* path) {
  return succeeded(CreateDirectoryW(wide(path), nullptr));
}

bool same_directory(const char16_t* a, const char16_t* b) {
  BY_HANDLE_FILE_INFORMATION x, y;
  return identify(a, &x) && identify(b, &y) && x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
         x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

}  // namespace vandrelith::platform
