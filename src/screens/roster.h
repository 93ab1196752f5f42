#pragma once
#include "model/league.h"

// Adding players, and changing or deleting the current one.
void AddPlayer(League& league);
void ChangeRoster(League& league);
void DeletePlayer(League& league);
