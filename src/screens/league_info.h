#pragma once
#include "model/league/league.h"

// Main menu item 6: edit the league's name, teams and coaches.
void ChangeLeagueInfo(League& league);
