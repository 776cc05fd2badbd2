// In the fuzz targets the program's stops become an exception, which the target catches, since
// libFuzzer takes a process that exits for one that has crashed.

#pragma once

namespace vandrelith {

struct Stopped {
  int status;
};

}  // namespace vandrelith
