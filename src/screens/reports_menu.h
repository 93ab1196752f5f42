#pragma once
#include <string>
#include "model/league/league.h"

// Main menu item 5: the reports menu and its printouts of the league.
// Returns a note on where the last report went ("" when none was printed).
std::string ReportsMenu(const League& league);
