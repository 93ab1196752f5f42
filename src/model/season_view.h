#pragma once
#include <vector>

#include "model/league.h"
#include "model/league_rules.h"
#include "model/log_summary.h"
#include "model/player_figures.h"
#include "model/season_players.h"
#include "model/standings.h"

// One season as its pages and exports show it, worked out once from its
// files and log and then only rendered: its players' figures with what the
// log adds, its team games and their standings by its rules (the rules
// file read once), and who may lead a rate.
struct SeasonView {
  League league;
  PlayerExtras extras;
  std::vector<PlayerFigures> players;  // in the table's order
  LeagueRules rules;
  std::vector<PlayedGame> games;
  std::vector<Standing> standings;
  SeasonQualifier qualifier;
};
SeasonView ViewOfSeason(const League& league);
