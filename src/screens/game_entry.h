#pragma once
#include "model/league.h"

// The current player's game figures added to his totals, or his totals corrected.
void EnterGameStats(League& league);
void CorrectTotals(League& league);
