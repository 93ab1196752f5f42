#include "stats/player_list.h"

// Not built yet: returns to the main menu.
void PlayerListScreen() {}
