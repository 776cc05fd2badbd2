// Between the program's UTF-16 and the UTF-8 of pipes and POSIX paths.
//
// A POSIX path may hold any bytes. One that is not part of valid UTF-8 travels as the lone
// surrogate 0xDC00 + byte, which valid text never holds, and so comes back out unchanged.

#pragma once

#include <string>
#include <string_view>

namespace vandrelith::platform {

std::string to_utf8(std::u16string_view text);
std::u16string to_utf16(std::string_view text);

}  // namespace vandrelith::platform
