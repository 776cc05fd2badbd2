// "Custom Compute a Constant": a screen of the settings, each entry changed by a menu of its own,
// until the user starts the computation.

#pragma once

#include "digits/compute_settings.h"

namespace vandrelith {

// Returns when the user chooses to start; the record is then normalised.
void custom_compute_menu(ComputeSettings* settings);

void print_settings(const ComputeSettings& settings);

// The menus of the entries. Each changes the record; the loop normalises it before every screen.
void menu_constant(ComputeSettings* settings);
void menu_algorithm(ComputeSettings* settings);
void menu_decimal_digits(ComputeSettings* settings);
void menu_hex_digits(ComputeSettings* settings);
void menu_output_path(ComputeSettings* settings);
void menu_output_format(ComputeSettings* settings);
void menu_computation_mode(ComputeSettings* settings);
void menu_swap_disks(ComputeSettings* settings);

}  // namespace vandrelith
