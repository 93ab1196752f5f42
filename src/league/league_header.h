#pragma once
#include "forms/forms.h"

// Moving the league's name, teams and coaches between the loaded league
// and the league form's own copy.
LeagueHeader HeaderOfLoadedLeague();
void TakeHeader(const LeagueHeader& header);  // trailing blanks removed
bool HeaderComplete(const LeagueHeader& header);  // a league name and team 1
