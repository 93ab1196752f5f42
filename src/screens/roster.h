#pragma once
#include "model/league/league.h"

// Adding players, and changing or deleting the current one.
void AddPlayer(League& league);
void ChangeRoster(League& league, int player, bool readAgain = false);  // his place in the table, from 1
void DeletePlayer(League& league, int player);
