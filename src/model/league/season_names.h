#pragma once
#include <string>

#include "model/league/league.h"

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

// Where closing a season builds the season's copy before the copy is given
// its name: "NAME.seasons/.SEASON.new".
std::string SeasonBuildingFolder(const LeagueHome& home, const std::string& baseName, const std::string& season);
// The files a season is, by extension: the three, the log and what is
// derived from it, and the rules it was played under.
extern const char* const kSeasonFileKinds[7];
// Removes a copy a close made: only the season's files by their names,
// then the folder, which must be a folder itself (never a link); anything
// else in it keeps it there. Whether it is gone.
bool RemoveSeasonCopy(const std::string& folder, const std::string& baseName) noexcept;
