#pragma once
#include "model/league.h"

// Main menu item 5: the reports menu and its printouts of the league.
void ReportsMenu(const League& league);
