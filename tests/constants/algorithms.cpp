// Every algorithm of every constant, one row each. A row is all it takes to join the sweeps of
// sweep_test.cpp; `--gtest_filter='*/NAME'` runs those of one row.
//
//   {test name, its reference digits, the constant and the algorithm in its file names,
//    Ram Only driver, swapping driver, estimator, the estimator's algorithm number
//    [, the settings' parameter as a function of the hexadecimal digits]}

#include "constants/e/e.h"
#include "constants/golden/golden.h"
#include "constants/log/log.h"
#include "constants/sqrt/sqrt.h"
#include "sweep.h"

namespace vandrelith {

// clang-format off
std::vector<SweptAlgorithm> swept_algorithms() {
  return {
    {"sqrt2", "sqrt2", "Sqrt(2)", "Newton", run_sqrt_ram, run_sqrt_swap, estimate_sqrt, 0,
     [](u64) { return 2u; }},
    {"golden", "golden", "Golden Ratio", "Newton", run_golden_ratio_ram, run_golden_ratio_swap,
     estimate_sqrt, 0},

    {"e_exp1", "e", "e", "exp(1)", run_e_exp1_ram, run_e_exp1_swap, estimate_e, 0},
    {"e_exp_minus1", "e", "e", "exp(-1)", run_e_exp_minus1_ram, run_e_exp_minus1_swap,
     estimate_e, 1},
    {"e_verify", "e", "e", both_results, run_e_verify_ram, run_e_verify_swap, estimate_e, 2},

    {"log2_machin1", "log2", "Log(2)", "Machin1", run_log2_machin1_ram, run_log2_machin1_swap,
     estimate_log2, 0},
    {"log2_machin2", "log2", "Log(2)", "Machin2", run_log2_machin2_ram, run_log2_machin2_swap,
     estimate_log2, 1},
    {"log2_verify", "log2", "Log(2)", both_results, run_log2_verify_ram, run_log2_verify_swap,
     estimate_log2, 2},
    {"log10_machin1", "log10", "Log(10)", "Machin1", run_log10_machin1_ram,
     run_log10_machin1_swap, estimate_log10, 0},
    {"log10_machin2", "log10", "Log(10)", "Machin2", run_log10_machin2_ram,
     run_log10_machin2_swap, estimate_log10, 1},
    {"log10_verify", "log10", "Log(10)", both_results, run_log10_verify_ram,
     run_log10_verify_swap, estimate_log10, 2},
  };
}
// clang-format on

}  // namespace vandrelith
