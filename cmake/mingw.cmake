# Cross-compiling for Windows with Debian's MinGW-w64 compilers of the posix thread model. The
# toolchain file of each program sets MINGW_TRIPLE and includes this one.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Each program is one file that needs only Windows' own libraries: the C++ runtime, GCC's support
# library and the thread library are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
