#include "stats/game_entry.h"

// Not built yet: back to the player list.
void EnterGameStats() {}
void CorrectTotals() {}
