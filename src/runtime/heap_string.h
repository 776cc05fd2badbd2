// Strings kept in guarded blocks. A null heap means malloc; heap_aligned_free releases them all.

#pragma once

#include <string_view>

#include "runtime/heap.h"

namespace vandrelith {

char* heap_strdup(AllocationHeap* heap, const char* text);
char16_t* heap_wcsdup(AllocationHeap* heap, const char16_t* text);

// A growable string; it starts as {} and has no terminator unless one is pushed.
template <class Char>
struct BasicHeapString {
  Char* data;
  usize length;
  usize capacity;
};
using HeapString = BasicHeapString<char>;
using HeapWideString = BasicHeapString<char16_t>;

void heap_string_push(AllocationHeap* heap, HeapString* string, char c);
// Appends n in decimal, and no digit at all for 0.
void heap_string_push_uint(AllocationHeap* heap, HeapString* string, u32 n);
void heap_wstring_push(AllocationHeap* heap, HeapWideString* string, char16_t unit);

// The terminated path of `name` (ASCII) in `directory`. A null or empty directory is the current
// one; a separator is added unless the directory ends in one.
char16_t* heap_join_path(AllocationHeap* heap, const char16_t* directory, std::string_view name);

}  // namespace vandrelith
