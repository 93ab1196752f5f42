#include "league/league_info.h"

// Not built yet: returns to the main menu.
void ChangeLeagueInfo() {}
