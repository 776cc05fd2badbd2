// Standard input from a terminal, for the length of a scope, and the keyboard behind it.

#pragma once

#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

#include "support/harness.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace vandrelith {

#ifdef _WIN32

// The console that the tests run in, whose input buffer the keys are written into.
struct Terminal {
  const int saved_input = _dup(0);

  Terminal() {
    const HANDLE console =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    const int terminal =
        console != INVALID_HANDLE_VALUE ? _open_osfhandle(intptr_t(console), _O_RDONLY) : -1;
    EXPECT_GE(terminal, 0) << "the tests need a console";
    _dup2(terminal, 0);
    _close(terminal);
    std::clearerr(stdin);
  }
  Terminal(const Terminal&) = delete;
  ~Terminal() {
    _dup2(saved_input, 0);
    _close(saved_input);
  }

  static HANDLE input() { return reinterpret_cast<HANDLE>(_get_osfhandle(0)); }

  void type(std::string_view keys) const {
    for (const char key : keys) {
      INPUT_RECORD events[2] = {};
      for (INPUT_RECORD& event : events) {
        event.EventType = KEY_EVENT;
        event.Event.KeyEvent.wRepeatCount = 1;
        event.Event.KeyEvent.uChar.UnicodeChar = wchar_t(key);
      }
      events[0].Event.KeyEvent.bKeyDown = TRUE;
      DWORD written = 0;
      EXPECT_TRUE(WriteConsoleInputW(input(), events, 2, &written) && written == 2);
    }
  }

  // Waits, for ten seconds at the most, until the program reads single keys instead of lines.
  void await_key_reading() const {
    for (int i = 0; i < 10'000; ++i) {
      DWORD mode;
      if (GetConsoleMode(input(), &mode) && !(mode & ENABLE_LINE_INPUT)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "nobody waits for a key";
  }
};

#else

struct Terminal {
  const int saved_input = dup(STDIN_FILENO);
  const int keyboard = posix_openpt(O_RDWR | O_NOCTTY);

  Terminal() {
    const int terminal = grantpt(keyboard) == 0 && unlockpt(keyboard) == 0
                             ? open(ptsname(keyboard), O_RDWR | O_NOCTTY)
                             : -1;
    EXPECT_GE(terminal, 0);
    dup2(terminal, STDIN_FILENO);
    close(terminal);
    std::clearerr(stdin);
  }
  Terminal(const Terminal&) = delete;
  ~Terminal() {
    dup2(saved_input, STDIN_FILENO);
    close(saved_input);
    close(keyboard);
  }

  void type(std::string_view keys) const {
    EXPECT_EQ(write(keyboard, keys.data(), keys.size()), ssize_t(keys.size()));
  }

  // Waits, for ten seconds at the most, until the program reads single keys instead of lines.
  void await_key_reading() const {
    for (int i = 0; i < 10'000; ++i) {
      termios mode;
      if (tcgetattr(STDIN_FILENO, &mode) == 0 && !(mode.c_lflag & ICANON)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "nobody waits for a key";
  }
};

#endif

}  // namespace vandrelith
