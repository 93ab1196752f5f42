#pragma once
#include "model/league/league.h"

// A score-book page for the chosen player's team: the date, the opponent and
// the final score, then a row of figures for each of its live players, all
// stored under one lock as one team game.
void TeamGameScreen(League& league, int player, bool readAgain = false);
