#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/calendar_date.h"
#include "model/log/game_log.h"
#include "model/league/league.h"
#include "model/figures/batting_figures.h"
#include "model/seasons/season_view.h"

// The league's season as one web page: standings, results, team summary,
// leaders, rosters, each player's games and the full table, sortable.
// Rate leaders qualify by `minAtBats` at-bats, or with -1 by the league's
// rules.
std::string ExportHtml(const League& league, int minAtBats, CalendarDate date);
// The page's qualifier when none is given: half the league's average
// at-bats among players who have batted, at least 1.
int DefaultQualifier(const League& league);

// The same page as one page of a site: its own heading, the site's links
// above it, names linked to their pages ("" for no link), and with or
// without each player's games.
struct PageLinks {
  std::string heading;  // "" for the league's name
  std::string nav;      // the site's links, as HTML
  std::function<std::string(const BattingFigures&)> player;
  std::function<std::string(int team)> team;
  bool gameByGame = true;
};
std::string SeasonPage(const SeasonView& view, int minAtBats, CalendarDate date, const PageLinks& links);

// What a site's own pages are made of, so that every page looks alike.
namespace page {
std::string Escaped(const std::string& text);
std::string Td(const std::string& text, bool number = false);
std::string LinkTd(const std::string& text, const std::string& href);  // a plain cell when href is ""
std::string Th(const std::string& caption, bool number, bool sorts);
std::string Rate(int thousandths);  // .333, 1.000
// From the doctype to the opened body, with the site's links.
std::string Head(const std::string& title, const std::string& nav);
std::string End();  // the sorting script, the body closed
// Headers and cells of the twelve counts, AVG OBP SLG OPS and the log's five.
std::string FigureHeaders(bool sorts);
std::string FigureCells(const BattingFigures& p);

// A season's games by player record, as the game log keeps those that
// stand, each with the team it was against ("" when not a team game).
struct PlayerGame {
  LogEntry entry;
  std::string against;
};
std::map<long, std::vector<PlayerGame>> GamesByPlayer(const League& league);
// A player's games as a table, with his running average drawn beside it.
struct GamesTable {
  std::string table, chart;
};
GamesTable PlayerGamesTable(const std::vector<PlayerGame>& games);
}  // namespace page
