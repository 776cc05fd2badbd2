// Compare Digits: how many digits after the point two files, text or compressed, have in common.
// It brings its own memory, which does not grow with the files.

#pragma once

namespace vandrelith {

void compare_digits();

}  // namespace vandrelith
