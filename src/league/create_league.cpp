#include "league/create_league.h"

// Not built yet: returns to the main menu.
void CreateLeague() {}
