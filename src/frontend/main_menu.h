// The program's one menu. Each run of the program serves one choice.

#pragma once

namespace vandrelith {

void print_banner();

// Shows the banner and the menu, runs the choice and returns the program's exit status.
int main_menu();

}  // namespace vandrelith
