#pragma once
#include <string>
#include <vector>

#include "model/league.h"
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
  int avg = 0, slg = 0, obp = 0, ops = 0;
};

// The league's live players in the table's order.
std::vector<PlayerFigures> FiguresOf(const League& league);
std::string Utf8Trimmed(const std::string& cp437);
