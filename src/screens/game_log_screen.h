#pragma once
#include "model/league.h"

// The current player's logged changes, newest first; Enter on the newest
// one still standing offers to undo it.
void GameLogScreen(League& league);
