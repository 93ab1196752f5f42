#pragma once
#include "model/league/league.h"

// Main menu item 4: choose a statistic and an order, and sort the league.
void SortMenu(League& league);
