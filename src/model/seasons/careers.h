#pragma once
#include <string>
#include <vector>

#include "model/league/league.h"
#include "model/figures/batting_figures.h"
#include "model/seasons/season_players.h"
#include "model/seasons/seasons.h"

// A player's seasons added up: each season's counts summed (the closed
// seasons kept beside the league and the open one), and the rates worked
// out again from the sums, never averaged.
struct SeasonFigures {
  std::string season;  // its name; the open one "open"
  BattingFigures figures;
  // The plate appearances that season's rules asked of him to lead a rate:
  // so many for each game his team played (or was scheduled); in a season
  // of no team games, half the average of those who batted.
  int qualifyPa = 0;
};
struct Career {
  std::string last, first;              // UTF-8, as his latest season has them
  std::vector<SeasonFigures> seasons;   // the seasons he played (a game or a figure), in order
  std::string latestSeason;             // the latest season he is on a roster, played or not,
  long latestRecord = 0;                //   and his record there
  std::vector<std::string> teams;       // the teams he played for, in order, each once
  BattingFigures total;                  // the sums and the rates from them (no record, no team)
  int qualifyPa = 0;                    // his seasons' qualifiers added up
};

// A player is the same person from a closed season to the next by the
// record the new season's first log entry says he was carried from, and
// otherwise by his name with accents and case folded away (MÜLLER is
// MULLER). Careers in the order each player first appears.
std::vector<Career> CareersOf(const League& open);
// The same of seasons already loaded: the closed ones in order, then the
// open one named "open".
std::vector<Career> CareersOf(const std::vector<NamedSeason>& seasons);
std::vector<Career> CareersOf(const std::vector<SeasonPlayers>& seasons);
// Sums figures and works out their rates, as one line.
BattingFigures Pooled(const std::vector<SeasonFigures>& seasons);

// The league's records: for each statistic the five best single seasons
// and the five best careers, and everyone tied with the fifth; a rate only
// from a season or career that qualified. Best first, by statistic.
struct LeagueRecord {
  std::string stat;    // "avg", "hr", ...
  bool career = false;
  int rank = 0;        // 1 for the best; tied lines share a rank
  bool tied = false;
  std::string player;  // "LAST, FIRST"
  std::string season;  // a season's name; a career's first and last, "2024-open"
  std::string team;    // a season's team; a career's teams, "; " between
  int value = 0;       // a count, or a rate in thousandths
};
std::vector<LeagueRecord> LeagueRecords(const std::vector<Career>& careers);
const std::vector<std::string>& RecordStatistics();  // the codes, in order
