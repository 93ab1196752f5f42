#pragma once
#include "forms/forms.h"
#include "model/league/league.h"

// Moving the league's name, teams and coaches between a league and the
// league form's own copy.
LeagueHeader HeaderOf(const League& league);
void TakeHeader(League& league, const LeagueHeader& header);  // trailing blanks removed
bool HeaderComplete(const LeagueHeader& header);  // a league name and team 1
