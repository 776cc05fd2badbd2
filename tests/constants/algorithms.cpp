// Every algorithm of every constant, one row each. A row is all it takes to join the sweeps of
// sweep_test.cpp; `--gtest_filter='*/NAME'` runs those of one row.
//
//   {test name, its reference digits, the constant and the algorithm in its file names,
//    Ram Only driver, swapping driver, estimator, the estimator's algorithm number
//    [, the settings' parameter as a function of the hexadecimal digits]}

#include "constants/catalan/catalan.h"
#include "constants/e/e.h"
#include "constants/euler/euler.h"
#include "constants/golden/golden.h"
#include "constants/log/log.h"
#include "constants/pi/pi.h"
#include "constants/sqrt/sqrt.h"
#include "constants/zeta3/zeta3.h"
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

    {"pi_chudnovsky", "pi", "Pi", "Chudnovsky", run_pi_chudnovsky_ram, run_pi_chudnovsky_swap,
     estimate_pi, 0},
    {"pi_ramanujan", "pi", "Pi", "Ramanujan", run_pi_ramanujan_ram, run_pi_ramanujan_swap,
     estimate_pi, 1},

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
    {"log10_verify", "log10", "Log(10)", both_results, run_log10_verify_ram, run_log10_verify_swap,
     estimate_log10, 2},

    {"zeta3_az2", "zeta3", "Zeta(3)", "Amdeberhan-Zeiberger Formula 2", run_zeta3_az2_ram,
     run_zeta3_az2_swap, estimate_zeta3, 0},
    {"zeta3_az1", "zeta3", "Zeta(3)", "Amdeberhan-Zeiberger Formula 1", run_zeta3_az1_ram,
     run_zeta3_az1_swap, estimate_zeta3, 1},
    {"catalan_lupas", "catalan", "Catalan", "Lupas", run_catalan_lupas_ram, run_catalan_lupas_swap,
     estimate_catalan, 0},
    {"catalan_ramanujan", "catalan", "Catalan", "Ramanujan", run_catalan_ramanujan_ram,
     run_catalan_ramanujan_swap, estimate_catalan, 1},

    {"euler_refined", "euler", "Euler's Constant", "Brent-McMillan (Refined)",
     run_euler_bm_refined_ram, run_euler_bm_refined_swap, estimate_euler, 0, euler_k_for},
    {"euler_bm", "euler", "Euler's Constant", "Brent-McMillan", run_euler_bm_ram,
     run_euler_bm_swap, estimate_euler, 1, euler_k_for},
    {"euler_verify", "euler", "Euler's Constant", both_results, run_euler_verify_ram,
     run_euler_verify_swap, estimate_euler, 2, euler_k_for},
  };
}
// clang-format on

}  // namespace vandrelith
