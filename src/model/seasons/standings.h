#pragma once
#include <string>
#include <vector>

#include "model/log/game_log.h"
#include "model/league/league.h"
#include "model/seasons/league_rules.h"

// Team games as the log keeps them: results and the standings they make.

// One game, however many of its box scores were entered: the other team's
// box score of it (same date, the teams swapped, the score mirrored) joins
// it, not a second game.
struct PlayedGame {
  std::string date;        // "YYYY-MM-DD", or "" when none was given
  GameResult result;           // as the first box score tells it
  std::vector<long> entries;   // the results that make it
};
// The games with a score, by date (then as entered).
std::vector<PlayedGame> PlayedGames(const League& league);

struct Standing {
  int team = 0;
  int wins = 0, losses = 0, ties = 0;
  int pct = 0;             // thousandths, ties counted as the rules say
  int gamesBehind2 = 0;    // games behind the leader, in halves
  int runsScored = 0, runsAllowed = 0;
  std::string lastTen;     // "7-3", "6-3-1"
  std::string streak;      // "W3", "L1", "T1"; "" before any game
};
// Every team of the league, best first: by the rules' tiebreaks in turn
// (each only among the teams level on all before it), then wins, then number.
std::vector<Standing> StandingsOf(const League& league, const std::vector<PlayedGame>& games,
                                  const LeagueRules& rules = {});
// "-" for the leader, "1.5" for one and a half games.
std::string GamesBehindText(int halves);
