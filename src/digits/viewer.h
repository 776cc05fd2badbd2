// The Digit Viewer: shows a range of a digit file, compresses a text file, or decompresses a range
// of a compressed one. It brings its own memory, which does not grow with the file.

#pragma once

namespace vandrelith {

void digit_viewer();

}  // namespace vandrelith
