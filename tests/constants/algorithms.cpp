// Every algorithm of every constant, one row each. A row is all it takes to join the sweeps of
// sweep_test.cpp; `--gtest_filter='*/NAME'` runs those of one row.
//
//   {test name, its reference digits, the constant and the algorithm in its file names,
//    Ram Only driver, swapping driver, estimator, the estimator's algorithm number
//    [, the settings' parameter as a function of the hexadecimal digits]}

#include <cmath>

#include "constants/e/e.h"
#include "constants/euler/euler.h"
#include "constants/golden/golden.h"
#include "constants/sqrt/sqrt.h"
#include "sweep.h"

namespace vandrelith {
namespace {

// The k of n = 2^k that the settings choose for the Euler-Mascheroni constant: the least from 5 up
// whose refined formula gives the digits.
u32 euler_k(u64 hex_digits) {
  u32 k = 5;
  while (u64((std::ldexp(8.0, int(k)) - 20) * 0.36067376022224085) < hex_digits) ++k;
  return k;
}

}  // namespace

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

    {"euler_refined", "euler", "Euler's Constant", "Brent-McMillan (Refined)",
     run_euler_bm_refined_ram, run_euler_bm_refined_swap, estimate_euler, 0, euler_k},
    {"euler_bm", "euler", "Euler's Constant", "Brent-McMillan", run_euler_bm_ram,
     run_euler_bm_swap, estimate_euler, 1, euler_k},
    {"euler_verify", "euler", "Euler's Constant", both_results, run_euler_verify_ram,
     run_euler_verify_swap, estimate_euler, 2, euler_k},
  };
}
// clang-format on

}  // namespace vandrelith
