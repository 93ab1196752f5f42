#pragma once
#include <string>

// One pass of the main menu: draw it (with `note`, a line about what the
// last action did, when there is one), let the user choose, run the action.
// Returns the note for the next pass.
std::string MainMenuPass(const std::string& note = "");
void QuitSequence();
