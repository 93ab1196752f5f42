#pragma once
#include <string>

#include "model/league.h"

// Takes back entry `number` of the game log: its record returns to the
// state before it (an added player is deleted again, a deleted one comes
// back while there is room), the undo is logged, and the league in memory
// follows. Returns "" when done, otherwise why it was refused.
std::string UndoEntry(League& league, long number);
