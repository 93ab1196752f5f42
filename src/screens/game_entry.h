#pragma once
#include "model/league.h"

// A player's game figures added to his totals, or his totals corrected;
// `player` is his place in the table, from 1.
void EnterGameStats(League& league, int player);
void CorrectTotals(League& league, int player);
