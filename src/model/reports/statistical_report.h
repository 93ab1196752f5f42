#pragma once
#include <string>

#include "model/league/league.h"
#include "model/log/log_summary.h"

// The paged listing of players' stat lines as shown (OBP by the official
// rule, from `extras`), as printer bytes; the rule is noted under the table.
std::string AllPlayersReport(const League& league, const PlayerExtras& extras);
std::string TeamReport(const League& league, int team, const PlayerExtras& extras);
// Every team's report, one after another.
std::string PlayersByTeamReport(const League& league, const PlayerExtras& extras);
