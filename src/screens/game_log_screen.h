#pragma once
#include "model/league/league.h"

// A player's logged changes, newest first; Enter on the newest one still
// standing offers to undo it. `player` is his place in the table, from 1.
void GameLogScreen(League& league, int player);
