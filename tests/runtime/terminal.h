// Standard input from a terminal, for the length of a scope, and the keyboard behind it.

#pragma once

#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

#include "support/harness.h"

#ifndef _WIN32
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace vandrelith {

#ifdef _WIN32

// Wine without a terminal makes consoles whose input cannot be read, so the Windows tests leave the
// tests of a terminal out (tests/windows/run.sh); one that runs anyway fails.
struct Terminal {
  Terminal() { ADD_FAILURE() << "no console to type into"; }
  Terminal(const Terminal&) = delete;
  void type(std::string_view) const {}
  void await_key_reading() const {}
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
