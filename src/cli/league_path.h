#pragma once
#include <string>

#include "model/league/league.h"

// A league as the command line names it: a path to its base name, with or
// without one of its extensions ("run/DEMO", "run/demo.dat").
struct LeaguePath {
  std::string dir, base;
  std::string shown;  // as the user wrote it, for messages
};
LeaguePath ParseLeaguePath(const std::string& arg);
// The league loaded from its folder, dated by the computer's clock; a league
// that is not there is a CommandError.
// `note` says what loading had to tell (a change cut off that was finished).
League LoadNamedLeague(const LeaguePath& path, std::string& note);
// The league as a closed season of it holds it (BASE.seasons/SEASON/ beside
// it, whatever the folders' case); a season that is not there is a CommandError.
LeaguePath InSeason(const LeaguePath& path, const std::string& season);
