#pragma once
#include <map>
#include <string>
#include <vector>

#include "model/league.h"
#include "model/log_summary.h"
#include "model/stat_line.h"
#include "model/stat_line_layout.h"

// A player as the exports show him: names in UTF-8, his team, his counts
// and his rates in thousandths, worked out as the program does.
struct PlayerFigures {
  long record = 0;
  std::string last, first;  // UTF-8, trimmed
  int team = 0;
  std::string teamName;     // UTF-8
  StatCounts counts;
  // From the game log: games that stand, HBP SF SH, plate appearances.
  int games = 0;
  ExtraCounts extras{};
  int pa = 0;
  // OBP by the official rule (the stat line's when HBP and SF are 0).
  int avg = 0, slg = 0, obp = 0, ops = 0;
};

// The league's live players in the table's order, with what the log adds
// (`extras`, from ExtraFiguresOf; none when not given).
std::vector<PlayerFigures> FiguresOf(const League& league, const PlayerExtras& extras = {});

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
