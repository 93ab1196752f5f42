#include "league/league_list.h"

// Not built yet: returns to the main menu.
void LoadOrCreateLeague() {}
