#pragma once
#include <optional>
#include <string>
#include <vector>

#include "model/store/record_writes.h"

// An import of any format as one change: the players it adds, its team
// games and a team's season sheet, decided, logged and written under one
// lock of the player file, and undone by one undo. Every check that decides
// it runs under that lock against the files as they are (a player found on
// his team by name, a game stored already, the other side's score, the 250
// and 999 limits), so two copies importing one file at once store it once.

// A player the import names: found on his team as the player file holds
// him now (by name, else with accents and case folded away), else added.
struct ImportedLine {
  NewPlayer player;
  BattingCounts entered;  // total bases is worked out again
  std::optional<ExtraCounts> extras;
};
struct ImportedGame {
  std::string where;  // "FILE:LINE", for a refusal
  std::string date;
  GameResult result;
  std::vector<ImportedLine> lines;
};
// A team's season from a sheet: each player's totals, and his games played
// and HBP SF SH, which the log then counts as his (the difference from
// what it counted is logged with his totals).
struct SheetLine {
  NewPlayer player;
  BattingCounts totals;
  std::optional<int> games;
  std::optional<ExtraCounts> extras;
};
struct ImportedSheet {
  int team = 0;
  std::vector<SheetLine> players;
  bool overGames = false;  // set the totals of a team that has games entered
};
struct ImportPlan {
  std::vector<NewPlayer> roster;  // each added as a new player
  bool namesakes = false;         // a roster's player already on his team is added anyway
  std::vector<ImportedGame> games;
  std::optional<ImportedSheet> sheet;
};
struct ImportCounts {
  int added = 0;    // players
  int games = 0;    // team games stored
  int skipped = 0;  // team games stored already
};
// Stores the plan whole or nothing. A team game stored already (same date,
// teams and score, counted for a double-header) is skipped; the other side's
// box score telling another score refuses the whole import. With
// `checkOnly`, everything is decided under the lock and nothing written.
WriteResult StoreImport(const League& league, const ImportPlan& plan, ImportCounts& counts, bool checkOnly = false);

// Takes back an import whole: every record it touched returns to its state
// before it, an added player deleted again; logged as one undo. Refused
// when a later change of one of its players stands.
WriteResult UndoImport(const League& league, const LogEntry& import, const std::string& which);
