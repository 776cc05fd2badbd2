// Files and directories, named in UTF-16. Functions that return bool give false on failure and
// leave the reason in last_error().

#pragma once

#include <cstdio>

#include "platform/types.h"

namespace vandrelith::platform {

struct File {
  std::intptr_t handle;
};

enum class Access { write, read_write };

// Opens a file, creating it if need be and keeping its contents. Writes go through to the disk, and
// nobody else, in this process or another, can open the file until it is closed.
bool file_open(File* file, const char16_t* path, Access access);
bool file_close(File file);

inline constexpr u64 max_io_chunk = u64{1} << 31;

// Transfer all the bytes (at most max_io_chunk) at the file's position, or fail.
bool file_read(File file, void* destination, usize bytes);
bool file_write(File file, const void* source, usize bytes);

bool file_seek(File file, u64 offset);
bool file_flush(File file);

// Makes the file end at its position. Space that this adds is reserved on the disk.
bool file_set_end(File file);

// Opens an existing regular file as a binary C stream for reading; null on failure, at once, for a
// directory, a pipe or a device (access denied).
std::FILE* stream_open(const char16_t* path);
bool stream_seek(std::FILE* stream, u64 offset);

enum class Lookup { found, missing, close_failed };
Lookup file_size(const char16_t* path, u64* bytes);

bool file_remove(const char16_t* path);
bool directory_create(const char16_t* path);

// Whether two paths name the same existing directory, however they are spelt. The empty path is the
// current directory.
bool same_directory(const char16_t* a, const char16_t* b);

}  // namespace vandrelith::platform
