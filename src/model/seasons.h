#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/league.h"
#include "model/record_writes.h"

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

// Closes the open season and starts the next: every file of the league
// copied byte for byte into its season folder and checked there, then,
// under the player file's lock, a new log whose first entry names the
// closed season, the SHA-256 of each of its files and where each carried
// player was, and a player file of the live players in their order with
// every figure nought. `season` "" names it by the year of its last game,
// else by the clock's year. Refused (kInvalid) for a name taken or not
// allowed; a failure of the disk leaves the league as it was.
struct SeasonStart {
  WriteResult result;
  std::string season;  // the name it was closed under
};
SeasonStart StartNewSeason(const League& league, const std::string& season);

// Finishes a season's start a crash cut off after the new log was in place
// and before the new player file was: "" when there was none.
std::string FinishCutOffSeasonStart(const League& league);

struct SeasonSummary {
  std::string name;          // the open one: "open"
  bool open = false;
  std::string first, last;   // its first and last game's date, "" when none
  int games = 0;             // team games with a score (both box scores of one count once)
  int players = 0;           // live players
};
// The closed seasons by name, then the open one.
std::vector<SeasonSummary> ListSeasons(const League& open);
// Each closed season kept beside the open league, loaded, by name.
std::vector<std::pair<std::string, League>> ClosedSeasons(const League& open);
