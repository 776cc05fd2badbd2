// Standard input and output. Wide text is UTF-16 on every system.

#pragma once

#include <string>
#include <string_view>

namespace vandrelith::platform {

// The text goes out at once and in one piece, whether to a console or a pipe.
void terminal_write(std::string_view text);
void terminal_write(std::u16string_view text);

// Reads one line, without its LF or CR LF. False at the end of input.
bool terminal_read_line(std::u16string* line);

// Whether somebody can press a key: input is a terminal, and has not ended.
bool terminal_is_interactive();

// Waits for one key. False, at once and without consuming anything, when input is not interactive.
bool terminal_wait_for_key();

}  // namespace vandrelith::platform
