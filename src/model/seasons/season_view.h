#pragma once
#include <vector>

#include "model/league/league.h"
#include "model/seasons/league_rules.h"
#include "model/log/log_summary.h"
#include "model/figures/batting_figures.h"
#include "model/seasons/season_players.h"
#include "model/seasons/standings.h"

// One season as its pages and exports show it, worked out once from its
// files and log and then only rendered: its players' figures with what the
// log adds, its team games and their standings by its rules (the rules
// file read once), and who may lead a rate.
struct SeasonView {
  League league;
  PlayerExtras extras;
  std::vector<BattingFigures> players;  // in the table's order
  LeagueRules rules;
  std::vector<PlayedGame> games;
  std::vector<Standing> standings;
  SeasonQualifier qualifier;
};
SeasonView ViewOfSeason(const League& league);
