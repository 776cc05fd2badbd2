// What both fuzz targets share: a directory of their own, a silent console, a heap, and the rule
// that every stop ends with status 1.

#pragma once

#include <cstdio>
#include <functional>
#include <string_view>

#include "runtime/heap.h"

namespace vandrelith {

// Once per process: moves into a fresh directory and sends the console to /dev/null.
void fuzz_enter();

void fuzz_write_file(const char* name, std::string_view bytes);

// Runs the action, which may stop as the program would; only a stop with status 1 is allowed.
// `cleanup` runs afterwards in either case.
void fuzz_run(const std::function<void()>& action, const std::function<void()>& cleanup);

// A heap that is empty at the start of every input.
AllocationHeap* fuzz_heap();

// Crashes, so that libFuzzer keeps the input.
[[noreturn]] void fuzz_fail(const char* what);

}  // namespace vandrelith
