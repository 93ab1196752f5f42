#pragma once
#include <string>

void ReadConfiguration();
void ApplyDisplayType();
// Returns a note for the main menu's message row ("" for none).
std::string SystemSetup();
bool ProbeDrive();
