#pragma once
#include <string>
#include <vector>

#include "model/league.h"
#include "model/player_figures.h"

// A player's seasons added up: each season's counts summed (the closed
// seasons kept beside the league and the open one), and the rates worked
// out again from the sums, never averaged.
struct SeasonFigures {
  std::string season;  // its name; the open one "open"
  PlayerFigures figures;
};
struct Career {
  std::string last, first;              // UTF-8, as his latest season has them
  std::vector<SeasonFigures> seasons;   // in the seasons' order
  std::vector<std::string> teams;       // the teams he played for, in order, each once
  PlayerFigures total;                  // the sums and the rates from them (no record, no team)
};

// A player is the same person from a closed season to the next by the
// record the new season's first log entry says he was carried from, and
// otherwise by his name with accents and case folded away (MÜLLER is
// MULLER). Careers in the order each player first appears.
std::vector<Career> CareersOf(const League& open);
// Sums figures and works out their rates, as one line.
PlayerFigures Pooled(const std::vector<SeasonFigures>& seasons);
