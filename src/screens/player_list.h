#pragma once
#include "model/league/league.h"

// Main menu item 2: the player list, its action window and the deletion pass.
void PlayerListScreen(League& league);
