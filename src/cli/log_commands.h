#pragma once
#include <ostream>
#include <string>

#include "model/league.h"

// `hitbook log`: the entries oldest first, for one player (`player` as
// "LAST, FIRST") or one record, as text, CSV or JSON.
void ListLog(const League& league, const std::string& player, long record, const std::string& format,
             std::ostream& out);
// `hitbook undo`: 0 when undone, 1 with the reason when refused.
int UndoCommand(League& league, long entry, std::ostream& out, std::ostream& err);
// `hitbook game`: one game for many players from a box score (last, first
// and the eleven counts), all stored or none. `date` is MM-DD-YYYY or "".
int GameCommand(League& league, const std::string& csvText, const std::string& csvShown, const std::string& date,
                bool dryRun, std::ostream& out, std::ostream& err);
// `hitbook check`: records whose figures differ from what the log last left
// in them; 1 when any does.
int CheckCommand(const League& league, std::ostream& out);
