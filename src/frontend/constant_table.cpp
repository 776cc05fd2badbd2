// The table of constants: for each, its names, its algorithms' two texts, its estimator and its
// Ram Only and swapping drivers by algorithm. The menus, the estimates and the run set-up read it.

#include "frontend/constant_table.h"

#include <algorithm>
#include <iterator>

#include "constants/catalan/catalan.h"
#include "constants/e/e.h"
#include "constants/euler/euler.h"
#include "constants/golden/golden.h"
#include "constants/log/log.h"
#include "constants/pi/pi.h"
#include "constants/sqrt/sqrt.h"
#include "constants/zeta3/zeta3.h"

namespace vandrelith {
namespace {

// Describes each constant in one row, from its display texts to the functions that estimate and
// compute it. constant_row finds the row by id, and select_driver goes on from there by algorithm
// and computation mode to a single function. An algorithm is known only by its position, so a
// row's name list, menu list and driver pairs must all keep the same order. Null marks the end of
// a text list, an algorithm slot without drivers and a failed lookup.
constexpr const char* newton[] = {"Newton's Method", nullptr};

// Entry i here and entry i of e_menu describe the same algorithm; the menu text only adds advice
// for choosing. The other name and menu pairs below work alike.
constexpr const char* e_names[] = {"Taylor Series of exp(1)", "Taylor Series of exp(-1)",
                                   "Compute and Verify", nullptr};
constexpr const char* e_menu[] = {"Taylor Series of exp(1)",
                                  "Taylor Series of exp(-1)   (same speed)",
                                  "Compute and Verify using both formulas", nullptr};

constexpr const char* pi_names[] = {"Chudnovsky Formula", "Ramanujan's Formula", nullptr};
constexpr const char* pi_menu[] = {"Chudnovsky Formula   (fastest)", "Ramanujan's Formula",
                                   nullptr};

// Shared by Log(2) and Log(10). The names only number the formulas, which differ between the two
// constants and are spelled out in their menu texts.
constexpr const char* machin_names[] = {"Machin 1", "Machin 2", "Compute and Verify", nullptr};
constexpr const char* log2_menu[] = {
    "Log(2) =\n\n      18*ArcCoth(26) - 2*ArcCoth(4801) + 8*ArcCoth(8749)\n",
    "Log(2) =\n\n      144*ArcCoth(251) + 54*ArcCoth(449) - 38*ArcCoth(4801) + 62*ArcCoth(8749)\n",
    "Compute and Verify using: Log(2) =\n\n"
    "       72*ArcCoth( 99) - 18*ArcCoth(449) + 34*ArcCoth(4801) - 10*ArcCoth(8749)\n"
    "      144*ArcCoth(251) + 54*ArcCoth(449) - 38*ArcCoth(4801) + 62*ArcCoth(8749)\n",
    nullptr};
// Texts for the same three positions as machin_names, so the formula with ArcCoth(251) is Machin 1
// here, while in the Log(2) menu a formula with ArcCoth(251) is Machin 2.
constexpr const char* log10_menu[] = {
    "Log(10) =\n\n    478*ArcCoth(251) + 180*ArcCoth(449) - 126*ArcCoth(4801) + "
    "206*ArcCoth(8749)\n",
    "Log(10) =\n\n    239*ArcCoth( 99) -  59*ArcCoth(449) + 113*ArcCoth(4801) -  "
    "33*ArcCoth(8749)\n",
    "Compute and Verify using both formulas", nullptr};

// Formula 2 comes first, so position 0 means Formula 2 and the number in a name is not its index.
// The row for zeta3 lists the az2 drivers before the az1 drivers to match.
constexpr const char* zeta3_names[] = {"Amdeberhan-Zeiberger Formula 2",
                                       "Amdeberhan-Zeiberger Formula 1", nullptr};
constexpr const char* zeta3_menu[] = {"Amdeberhan-Zeiberger Formula 2   (fastest)",
                                      "Amdeberhan-Zeiberger Formula 1   (slighly slower)", nullptr};

constexpr const char* catalan_names[] = {"Lupas Formula", "Ramanujan's Formula", nullptr};
constexpr const char* catalan_menu[] = {"Lupas Formula                      (fastest)",
                                        "Ramanujan's Formula", nullptr};

// The refined variant holds position 0 and the plain one position 1; the driver pairs in the euler
// row follow that order.
constexpr const char* euler_names[] = {"Brent-McMillan with Refinement", "Brent-McMillan",
                                       "Compute and Verify", nullptr};
constexpr const char* euler_menu[] = {"Brent-McMillan with Refinement     (fastest)",
                                      "Brent-McMillan (alone)",
                                      "Compute and Verify using both formulas.", nullptr};

// Fills the slots of constants with fewer than three algorithms, so that each row has three pairs
// and select_driver can index any of them and get null.
constexpr ModeDrivers none = {nullptr, nullptr};

// In each driver pair the Ram Only function stands first and the swapping one second; exchanging
// them would run the wrong mode. The order of the rows themselves is free, since they are searched
// by id. Sqrt and the golden ratio share Newton's method as both name and menu text, and also one
// estimator, as the golden ratio is (1 + sqrt(5)) / 2.
const ConstantRow rows[] = {
    {ConstantId::sqrt,
     "Square Root of ",
     "Sqrt(",
     newton,
     newton,
     estimate_sqrt,
     {{{run_sqrt_ram, run_sqrt_swap}, none, none}}},
    {ConstantId::golden_ratio,
     "Golden Ratio",
     "Golden Ratio",
     newton,
     newton,
     estimate_sqrt,
     {{{run_golden_ratio_ram, run_golden_ratio_swap}, none, none}}},
    {ConstantId::e,
     "e",
     "e",
     e_names,
     e_menu,
     estimate_e,
     {{{run_e_exp1_ram, run_e_exp1_swap},
       {run_e_exp_minus1_ram, run_e_exp_minus1_swap},
       {run_e_verify_ram, run_e_verify_swap}}}},
    {ConstantId::pi,
     "Pi",
     "Pi",
     pi_names,
     pi_menu,
     estimate_pi,
     {{{run_pi_chudnovsky_ram, run_pi_chudnovsky_swap},
       {run_pi_ramanujan_ram, run_pi_ramanujan_swap},
       none}}},
    {ConstantId::log2,
     "Log(2)",
     "Log(2)",
     machin_names,
     log2_menu,
     estimate_log2,
     {{{run_log2_machin1_ram, run_log2_machin1_swap},
       {run_log2_machin2_ram, run_log2_machin2_swap},
       {run_log2_verify_ram, run_log2_verify_swap}}}},
    {ConstantId::log10,
     "Log(10)",
     "Log(10)",
     machin_names,
     log10_menu,
     estimate_log10,
     {{{run_log10_machin1_ram, run_log10_machin1_swap},
       {run_log10_machin2_ram, run_log10_machin2_swap},
       {run_log10_verify_ram, run_log10_verify_swap}}}},
    {ConstantId::zeta3,
     "Zeta(3) - Apery's Constant",
     "Zeta(3)",
     zeta3_names,
     zeta3_menu,
     estimate_zeta3,
     {{{run_zeta3_az2_ram, run_zeta3_az2_swap}, {run_zeta3_az1_ram, run_zeta3_az1_swap}, none}}},
    {ConstantId::catalan,
     "Catalan's Constant",
     "Catalan",
     catalan_names,
     catalan_menu,
     estimate_catalan,
     {{{run_catalan_lupas_ram, run_catalan_lupas_swap},
       {run_catalan_ramanujan_ram, run_catalan_ramanujan_swap},
       none}}},
    {ConstantId::euler,
     "Euler-Mascheroni Constant",
     "Euler's Constant",
     euler_names,
     euler_menu,
     estimate_euler,
     {{{run_euler_bm_refined_ram, run_euler_bm_refined_swap},
       {run_euler_bm_ram, run_euler_bm_swap},
       {run_euler_verify_ram, run_euler_verify_swap}}}},
};

}  // namespace

const ConstantRow* constant_row(ConstantId id) {
  // Compares the id of each row in turn. The id cannot serve as an index, because the numbering
  // that the constant menu uses skips 6 and 7. The pointer returned leads into the static table,
  // so nobody has to free it; an id without a row gives null.
  const auto row = std::ranges::find(rows, id, &ConstantRow::id);
  return row == std::end(rows) ? nullptr : row;
}

Driver select_driver(const ComputeSettings& settings) {
  const ConstantRow* const row = constant_row(settings.constant);
  if (row == nullptr) return nullptr;
  // Clamps the algorithm to the last slot, so an index of 5 reads slot 2 and not past the array.
  // For e that is the verifying pair; for Pi it is the empty pair, and the result is null.
  const ModeDrivers& drivers = row->drivers[std::min<usize>(settings.algorithm, 2)];
  switch (settings.computation_mode) {
    case ComputationMode::ram_only: return drivers.ram_only;
    case ComputationMode::basic_swap: return drivers.basic_swap;
    // A mode other than these two has no driver in the table, so callers must expect null here as
    // well as for an unknown constant or an empty slot.
    default: return nullptr;
  }
}

}  // namespace vandrelith
