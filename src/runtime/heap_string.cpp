// Copies and growable strings in guarded blocks; a string doubles its block when it is full.

#include "runtime/heap_string.h"

#include <algorithm>
#include <string>

namespace vandrelith {
namespace {

// Builds texts one of two ways: duplicate measures a terminated text and copies it into one block,
// while push appends a single character and grows the string when needed. The public functions are
// typed fronts for these two, and heap_join_path makes its result unit by unit through push. The
// caller owns the block that comes back.
constexpr usize first_capacity = 16;

template <class Char>
Char* duplicate(AllocationHeap* heap, const Char* text) {
  const usize count = std::char_traits<Char>::length(text) + 1;
  Char* const copy = heap_array<Char>(heap, count);
  std::copy_n(text, count, copy);
  return copy;
}

template <class Char>
void push(AllocationHeap* heap, BasicHeapString<Char>* string, Char c) {
  if (string->length == string->capacity) {
    // An empty string has capacity 0, which doubling would leave at 0; the sizes run 0, 16, 32,
    // 64.
    string->capacity = std::max(2 * string->capacity, first_capacity);
    Char* const larger = heap_array<Char>(heap, string->capacity);
    std::copy_n(string->data, string->length, larger);
    heap_aligned_free(string->data);
    string->data = larger;
  }
  string->data[string->length++] = c;
}

}  // namespace

char* heap_strdup(AllocationHeap* heap, const char* text) { return duplicate(heap, text); }
char16_t* heap_wcsdup(AllocationHeap* heap, const char16_t* text) { return duplicate(heap, text); }

void heap_string_push(AllocationHeap* heap, HeapString* string, char c) { push(heap, string, c); }

void heap_string_push_uint(AllocationHeap* heap, HeapString* string, u32 n) {
  if (n == 0) return;
  for (const char digit : std::to_string(n)) push(heap, string, digit);
}

void heap_wstring_push(AllocationHeap* heap, HeapWideString* string, char16_t unit) {
  push(heap, string, unit);
}

char16_t* heap_join_path(AllocationHeap* heap, const char16_t* directory, std::string_view name) {
  const std::u16string_view head = directory ? directory : u"";
  HeapWideString path{};
  for (const char16_t unit : head) heap_wstring_push(heap, &path, unit);
  // An empty head gets no separator, as "/name" would point at the root.
  if (!head.empty() && head.back() != u'/' && head.back() != u'\\') {
    heap_wstring_push(heap, &path, u'/');
  }
  for (const char c : name) heap_wstring_push(heap, &path, u8(c));
  heap_wstring_push(heap, &path, u'\0');
  return path.data;
}

}  // namespace vandrelith
