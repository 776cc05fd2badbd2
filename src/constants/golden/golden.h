// The Golden Ratio, by Newton's method. Its estimator is estimate_sqrt.

#pragma once

#include "digits/compute_settings.h"

namespace vandrelith {

double run_golden_ratio_ram(ComputeSettings* settings);
double run_golden_ratio_swap(ComputeSettings* settings);

}  // namespace vandrelith
