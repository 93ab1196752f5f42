#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/league/league.h"
#include "model/store/record_writes.h"
#include "model/league/season_names.h"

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


struct SeasonSummary {
  std::string name;          // the open one: "open"
  bool open = false;
  std::string first, last;   // its first and last game's date, "" when none
  int games = 0;             // team games with a score (both box scores of one count once)
  int players = 0;           // live players
};
// The closed seasons by name, then the open one.
std::vector<SeasonSummary> ListSeasons(const League& open);
// The year of the league's last game that stands, or nothing.
std::optional<int> LastGameYear(const League& league);
// Each closed season kept beside the open league, loaded, by name.
using NamedSeason = std::pair<std::string, League>;
std::vector<NamedSeason> ClosedSeasons(const League& open);
// Their names alone, in the same order, read from the folders only.
std::vector<std::string> ClosedSeasonNames(const League& open);
