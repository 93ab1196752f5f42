/*
 * Works out a season's view once, in order: extras feed figures, games and rules feed standings,
 * and players, rules and standings feed the qualifier.
 */
#include "model/seasons/season_view.h"

SeasonView ViewOfSeason(const League& league) {
  SeasonView v;
  v.league = league;
  v.extras = ExtraFiguresOf(league);
  v.players = FiguresOf(league, v.extras);
  v.rules = ReadRules(league);
  v.games = PlayedGames(league);
  v.standings = StandingsOf(league, v.games, v.rules);
  v.qualifier = QualifierOf(v.players, v.rules, v.standings);
  return v;
}
