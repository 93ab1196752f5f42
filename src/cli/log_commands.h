#pragma once
#include <ostream>
#include <string>

#include "model/league/league.h"
#include "model/store/record_writes.h"

// `hitbook log`: the entries oldest first, for one player (`player` as
// "LAST, FIRST") or one record, as text, CSV or JSON.
void ListLog(const League& league, const std::string& player, long record, const std::string& format,
             std::ostream& out);
// `hitbook undo`: 0 when undone, 1 with the reason when refused.
int UndoCommand(League& league, long entry, std::ostream& out, std::ostream& err);
// `hitbook game`: one game for many players from a box score (last, first
// and the eleven counts; hbp, sf, sh too when a header names them), all
// stored or none. With a team, the game itself is logged as well.
struct BoxOptions {
  std::string date;  // "YYYY-MM-DD" or ""
  bool dryRun = false;
  GameResult game;  // its team 0 when the box score is not one team's game
  bool again = false;
  bool force = false;  // store a team game that does not add up
};
int GameCommand(League& league, const std::string& csvText, const std::string& csvShown, const BoxOptions& options,
                std::ostream& out, std::ostream& err);
// "7-4" as runs for and against.
bool ParseScore(const std::string& text, int& runsFor, int& runsAgainst);
// `hitbook standings`: text, CSV or JSON.
void ListStandings(const League& league, const std::string& format, std::ostream& out);
// `hitbook check`: records whose figures differ from what the log last left
// in them, and every difference between the derived files and the whole
// log; with `repair`, the derived files are made again (never the player
// file). 1 when anything differs that is left so.
int CheckCommand(const League& league, bool repair, std::ostream& out);
