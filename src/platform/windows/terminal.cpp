// A console is spoken to in UTF-16; a pipe or a file carries the same text as UTF-8 bytes, with no
// translation of line ends in either direction.

#include "platform/terminal.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "platform/types.h"
#include "platform/utf8.h"

namespace vandrelith::platform {
namespace {

constexpr char16_t end_of_input_key = 0x1A;  // Ctrl-Z

// The console behind a C stream, or null when it leads elsewhere. Asked each time, because the
// stream may be redirected meanwhile.
HANDLE console_of(std::FILE* stream) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// Set on every use, because redirecting a stream brings the mode of its new file along.
std::FILE* binary(std::FILE* stream) {
  _setmode(_fileno(stream), _O_BINARY);
  return stream;
}

bool read_console_line(HANDLE console, std::u16string* line) {
  std::u16string units;
  for (;;) {
    wchar_t unit;
    DWORD count = 0;
    if (!ReadConsoleW(console, &unit, 1, &count, nullptr) || count == 0) break;
    if (unit == L'\n') {
      if (units.ends_with(u'\r')) units.pop_back();
      *line = units;
      return true;
    }
    units += char16_t(unit);
  }
  if (units.empty()) return false;
  *line = units;
  return true;
}

}  // namespace

void terminal_write(std::string_view text) {
  if (text.empty()) return;
  if (console_of(stdout)) return terminal_write(to_utf16(text));
  std::FILE* const out = binary(stdout);
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
}

void terminal_write(std::u16string_view text) {
  if (text.empty()) return;
  const HANDLE console = console_of(stdout);
  if (!console) return terminal_write(to_utf8(text));
  std::fflush(stdout);
  while (!text.empty()) {
    DWORD written = 0;
    const auto units = DWORD(std::min<usize>(text.size(), 1 << 14));
    if (!WriteConsoleW(console, text.data(), units, &written, nullptr) || written == 0) return;
    text.remove_prefix(written);
  }
}

// Ctrl-Z at the start of a line ends console input, as it ends the C runtime's.
bool terminal_read_line(std::u16string* line) {
  if (const HANDLE console = console_of(stdin)) {
    return read_console_line(console, line) && !line->starts_with(end_of_input_key);
  }
  std::FILE* const in = binary(stdin);
  std::string bytes;
  int c;
  while ((c = std::getc(in)) != EOF && c != '\n') bytes += char(c);
  if (c == EOF && bytes.empty()) return false;
  if (bytes.ends_with('\r')) bytes.pop_back();
  *line = to_utf16(bytes);
  return true;
}

bool terminal_is_interactive() { return !std::feof(stdin) && console_of(stdin); }

// One key without echo; what else is waiting in the console is thrown away, as a terminal would.
bool terminal_wait_for_key() {
  const HANDLE console = terminal_is_interactive() ? console_of(stdin) : nullptr;
  DWORD cooked;
  if (!console || !GetConsoleMode(console, &cooked)) return false;
  SetConsoleMode(console, cooked & ~DWORD{ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT});
  wchar_t key = 0;
  DWORD count = 0;
  const bool pressed = ReadConsoleW(console, &key, 1, &count, nullptr) && count == 1;
  SetConsoleMode(console, cooked);
  FlushConsoleInputBuffer(console);
  return pressed && key != end_of_input_key;
}

}  // namespace vandrelith::platform
