#pragma once
#include <string>

#include "model/league.h"

// A league's closed seasons are kept whole beside it, each a complete league
// of the same base name in BASE.seasons/SEASON/, and never written again.

// 1 to 20 letters, digits, '-' or '_' (a folder's name on any system).
bool IsSeasonName(const std::string& name);
std::string SeasonsFolder(const LeagueHome& home, const std::string& baseName);
// The folder of a closed season of the league in `home`.
std::string SeasonFolder(const LeagueHome& home, const std::string& baseName, const std::string& season);
// The season whose folder `home` is, "" when it is the league's open one.
std::string ClosedSeasonOf(const LeagueHome& home, const std::string& baseName);
// "Season 2026 is closed." for a closed season's league, "" otherwise.
std::string ClosedSeasonRefusal(const League& league);
