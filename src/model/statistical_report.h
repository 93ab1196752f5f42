#pragma once
#include <string>

#include "model/league.h"

// The paged listing of players' stat lines, as printer bytes.
std::string AllPlayersReport(const League& league);
std::string TeamReport(const League& league, int team);
// Every team's report, one after another.
std::string PlayersByTeamReport(const League& league);
