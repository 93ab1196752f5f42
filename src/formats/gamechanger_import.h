#pragma once
#include <ostream>
#include <string>

#include "formats/retrosheet_import.h"
#include "model/league/league.h"

// A team's season from the scoring app's season-stats sheet: a row of
// section labels (Batting, Pitching, Fielding over the column where each
// starts), a row of column names (the same name in several sections, so a
// column is its section and name), a row a player (Number, Last, First),
// then Totals and Glossary. Each player's season becomes his totals on
// `team`, all of them one change that goes back whole; players not on the
// team are added (one name alone is the last name, the first "-"). Checked first: each
// row's PA = AB + BB + HBP + SAC + SF + CI, and the Totals row the sum of
// the players' rows. A team with games entered in the program is refused
// unless `replace`. Returns the exit code.
struct GameChangerImport {
  int team = 0;
  bool replace = false;
  bool dryRun = false;
};
int ImportGameChanger(League& league, const TextFile& file, const GameChangerImport& options, std::ostream& out,
                      std::ostream& err);
