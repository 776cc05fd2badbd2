// The console on POSIX: UTF-8 lines from standard input, and a pause that reads one key in raw
// mode.

#include "platform/terminal.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "platform/utf8.h"

namespace vandrelith::platform {

void terminal_write(std::string_view text) {
  if (text.empty()) return;
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void terminal_write(std::u16string_view text) { terminal_write(to_utf8(text)); }

bool terminal_read_line(std::u16string* line) {
  std::string bytes;
  int c;
  while ((c = std::getchar()) != EOF && c != '\n') bytes += char(c);
  if (c == EOF && bytes.empty()) return false;
  if (bytes.ends_with('\r')) bytes.pop_back();
  *line = to_utf16(bytes);
  return true;
}

bool terminal_is_interactive() { return !std::feof(stdin) && isatty(STDIN_FILENO); }

bool terminal_wait_for_key() {
  termios cooked;
  if (!terminal_is_interactive() || tcgetattr(STDIN_FILENO, &cooked) != 0) return false;

  // Signal keys are taken as characters, so that the terminal is restored before they act. The
  // rest of a key that sends several bytes is thrown away.
  termios raw = cooked;
  raw.c_lflag &= ~tcflag_t{ICANON | ECHO | ISIG};
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  cc_t key;
  const bool pressed = read(STDIN_FILENO, &key, 1) == 1;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &cooked);

  if (pressed && key == cooked.c_cc[VINTR]) std::raise(SIGINT);
  return pressed && key != cooked.c_cc[VEOF];
}

}  // namespace vandrelith::platform
