#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/league/league.h"
#include "model/seasons/league_rules.h"
#include "model/figures/batting_figures.h"
#include "model/seasons/standings.h"

// What careers need of one season: each live player's figures, his name
// folded (MÜLLER is MULLER), the plate appearances that season's rules
// asked of him to lead a rate, and where its players were in the season
// it follows (the map its first log entry keeps).
// The plate appearances each team's hitters need to lead a rate: so many
// for each game the team played (or was scheduled) by the league's rules,
// once team games are entered (`byRules`); before that, for everyone, half
// the average of those who batted.
struct SeasonQualifier {
  std::map<int, int> byTeam;
  int otherwise = 0;
  bool byRules = false;
  int For(int team) const {
    auto it = byTeam.find(team);
    return it == byTeam.end() ? otherwise : it->second;
  }
};
SeasonQualifier QualifierOf(const League& league, const std::vector<BattingFigures>& all);
// The same from the season's rules and standings, worked out already.
SeasonQualifier QualifierOf(const std::vector<BattingFigures>& all, const LeagueRules& rules,
                            const std::vector<Standing>& standings);

struct SeasonPlayer {
  BattingFigures figures;
  std::string key;    // "LAST,FIRST" folded
  int qualifyPa = 0;  // at least 1
};
struct SeasonPlayers {
  std::string name;     // the open one "open"
  std::string follows;  // the season its first log entry closed, "" for none
  std::vector<std::pair<long, long>> carried;  // (record now, record then)
  std::vector<SeasonPlayer> players;           // in the table's order
};
SeasonPlayers PlayersOf(const std::string& name, const League& league);

// A closed season's, from the cache kept beside its folder
// (BASE.seasons/SEASON.players) while that names the season's files as
// they are now; else worked out from the files and cached again where the
// disk lets it. The season's own folder is never written.
SeasonPlayers ClosedSeasonPlayers(const League& open, const std::string& season);
