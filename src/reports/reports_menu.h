#pragma once
#include "league/league.h"

// Main menu item 5: the reports menu and its printouts of the league.
void ReportsMenu(const League& league);
