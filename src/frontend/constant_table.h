// The constants that the menus offer: their names, their algorithms, what a run of each needs and
// which driver computes it in each mode.

#pragma once

#include <array>

#include "constants/driver.h"
#include "constants/estimate.h"

namespace vandrelith {

struct ModeDrivers {
  Driver ram_only;
  Driver basic_swap;
};

struct ConstantRow {
  ConstantId id;
  const char* long_name;  // for Sqrt(n) the text before n
  const char* short_name;
  const char* const* algorithm_names;  // null-terminated
  const char* const* algorithm_menu;   // null-terminated, as long as the names
  Estimator estimator;
  std::array<ModeDrivers, 3> drivers;  // by algorithm; the last serves every higher one
};

// Null for an id that names no constant.
const ConstantRow* constant_row(ConstantId id);

// The driver for the constant, algorithm and mode of the settings; null for none.
Driver select_driver(const ComputeSettings& settings);

}  // namespace vandrelith
