#pragma once
#include <ostream>
#include <string>

#include "model/store/change_writes.h"
#include "model/league/league.h"

// Adds the players of a roster spreadsheet (last, first, team; a header row
// optional) by the rules of adding a player in the program: all rows or
// none. Every refused row is reported on `err` with its line and reason.
// Returns the exit code: 0 when added (or, with `dryRun`, when they could
// be), 1 when anything was refused. A player already on the same team (in
// the league or higher up the sheet) is refused unless `allowDuplicates`.
struct ImportChoices {
  bool dryRun = false;
  bool allowDuplicates = false;
};
int ImportRoster(League& league, const std::string& leagueShown, const std::string& csvText,
                 const std::string& csvShown, ImportChoices choices, std::ostream& out, std::ostream& err);

// A name as the player form would take it: in the PC's set, upper-cased, at
// most 20 characters; `which` is "last" or "first". Empty with `why` set
// when it cannot be.
std::string FormName(const std::string& utf8, const char* which, std::string& why);

// An import's plan stored (or, with `dryRun`, checked) as one change; false
// with the reason on `err` (a refusal naming `fileShown`, or the disk's
// failure) when nothing was stored. The league follows what was stored.
bool StorePlan(League& league, const ImportPlan& plan, ImportCounts& counts, bool dryRun, const std::string& fileShown,
               std::ostream& err);
