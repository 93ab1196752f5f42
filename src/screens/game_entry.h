#pragma once
#include "model/league/league.h"

// A player's game figures added to his totals, or his totals corrected;
// `player` is his place in the table, from 1.
// `readAgain`: the league was just read again, as the form says.
void EnterGameStats(League& league, int player, bool readAgain = false);
void CorrectTotals(League& league, int player, bool readAgain = false);
