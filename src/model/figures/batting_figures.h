#pragma once
#include <map>
#include <string>
#include <vector>

#include "model/batting/batting_statistics.h"
#include "model/league/league.h"
#include "model/log/log_summary.h"
#include "model/batting/batting_line.h"
#include "model/batting/batting_line_layout.h"

// The league's live players in the table's order, with what the log adds
// (`extras`, from ExtraFiguresOf; none when not given).
std::vector<BattingFigures> FiguresOf(const League& league, const PlayerExtras& extras = {});

// A player's entry as every screen and printout shows it: the stat line with
// its OBP by the official rule, (H + BB + HBP) / (AB + BB + HBP + SF), from
// what the log adds. The player file keeps its own (H + BB) / (AB + BB),
// which is the same figure when HBP and SF are 0.
std::string ShownLine(const std::string& entry, const PlayerExtras& extras);
// Whether the player has a hit-by-pitch or a sacrifice fly, so that his OBP
// by the official rule differs in its terms from the stat line's.
bool HasObpExtras(const std::string& entry, const PlayerExtras& extras);
// The note printed once under a table that shows OBP.
extern const char* const kObpNote;
std::string Utf8Trimmed(const std::string& cp437);
