/*
 * Builds a static HTML site for a league and writes it into a folder. LeagueSite takes the closed
 * seasons plus the open one and works out careers from them. It makes an index for the open
 * season, a page for each closed season, careers and records pages, one page for each team in the
 * open season and one for each career. Player pages are named by their latest season and record,
 * and season pages find them through a map from (season, record) to career. WriteSite uses the
 * list file in the folder to tell the site's own pages from other files, refuses a folder that
 * holds files it did not write, and deletes pages that are no longer produced.
 */
#include "formats/site.h"

#include <algorithm>
#include <map>
#include <set>

#include "formats/web_page.h"
#include "host/dos.h"
#include "model/batting/batting_statistics.h"
#include "model/seasons/careers.h"
#include "model/league/dates.h"
#include "model/seasons/league_rules.h"
#include "model/seasons/seasons.h"
#include "model/seasons/standings.h"
#include "model/batting/batting_line.h"
#include "text/text.h"

// This file holds the list of pages the site wrote. Its name starts with a dot, so it can never be
// listed as one of the site's own pages.
const char* const kSiteList = ".hitbook-site";

namespace {

using page::Escaped;
using page::LinkTd;
using page::Td;
using page::Th;

std::string SeasonPageName(const std::string& season) { return "season-" + season + ".html"; }
std::string TeamPageName(int team) { return "team-" + std::to_string(team) + ".html"; }
// A player's page is named by his latest season and his record in it, so
// that the open season's pages link to it knowing nothing of the others.
std::string PlayerPageName(const std::string& season, long record) {
  return "player-" + season + "-" + std::to_string(record) + ".html";
}
// Every season's row for the player resolves to this one name, so each season links to the same
// page.
std::string PlayerPageName(const Career& c) {
  return PlayerPageName(c.latestSeason, c.latestRecord);
}
// The open season's page is the index, so no season-open.html is ever written.
std::string SeasonHref(const std::string& season) { return season == "open" ? "index.html" : SeasonPageName(season); }

std::string Link(const std::string& href, const std::string& text) {
  return "<a href=\"" + Escaped(href) + "\">" + Escaped(text) + "</a>";
}

// Closed seasons are linked in reverse of the order given, after "This season".
std::string Nav(const std::vector<std::string>& closedSeasons) {
  std::string nav = "<ul class=\"site\"><li>" + Link("index.html", "This season") + "</li>";
  for (auto it = closedSeasons.rbegin(); it != closedSeasons.rend(); ++it)
    nav += "<li>" + Link(SeasonPageName(*it), "Season " + *it) + "</li>";
  return nav + "<li>" + Link("careers.html", "Careers") + "</li><li>" + Link("records.html", "Records") + "</li></ul>";
}

// Team 0 and any number out of range show as "Outside team"; otherwise the name is read by
// indexing teamNames with the team number.
std::string TeamName(const League& league, int team) {
  return team >= 1 && team <= league.teamCount ? Utf8Trimmed(league.teamNames[static_cast<size_t>(team)])
                                               : std::string("Outside team");
}

// Team links are added only when `teams` is set. Team pages are made only for the open season, so
// closed-season pages pass false.
PageLinks LinksOf(const std::string& nav, std::function<std::string(const BattingFigures&)> player, bool teams) {
  PageLinks links;
  links.nav = nav;
  links.player = std::move(player);
  if (teams) links.team = [](int t) { return TeamPageName(t); };
  links.gameByGame = false;
  return links;
}

// One row per season, each linking to that season's page, then a total row with the player's teams
// joined by "; ".
std::string CareerRows(const Career& c) {
  std::string rows;
  for (const SeasonFigures& s : c.seasons)
    rows += "<tr>" + LinkTd(s.season == "open" ? "This season" : s.season, SeasonHref(s.season)) +
            Td(s.figures.teamName.empty() ? "-" : s.figures.teamName) + page::FigureCells(s.figures) + "</tr>\n";
  std::string teams;
  for (const std::string& t : c.teams) teams += (teams.empty() ? "" : "; ") + t;
  return rows + "<tr class=\"total\">" + Td("Career") + Td(teams) + page::FigureCells(c.total) + "</tr>\n";
}

// His seasons one by one and added up, then his latest season game by game.
std::string PlayerPage(const Career& c, const std::vector<page::PlayerGame>* games, const std::string& nav) {
  std::string name = c.last + ", " + c.first;
  std::string h = page::Head(name + ": batting", nav) + "<h1>" + Escaped(name) + "</h1>\n";
  h += "<section>\n<h2>Career by season</h2>\n<p class=\"note\">The career line adds up each season's counts and works "
       "out the rates from those sums.</p>\n<div class=\"wrap\"><table>\n<thead><tr>" + Th("Season", false, false) +
       Th("Team", false, false) + page::FigureHeaders(false) + "</tr></thead>\n<tbody>\n" + CareerRows(c) +
       "</tbody></table></div>\n</section>\n";
  const std::string& latest = c.latestSeason;
  // Games are null when the player has no games in his latest season, and then the game-by-game
  // section is left out.
  if (games && !games->empty()) {
    page::GamesTable t = page::PlayerGamesTable(*games);
    h += "<section>\n<h2>" + Escaped(latest == "open" ? std::string("This season") : "Season " + latest) +
         ", game by game " + t.chart + "</h2>\n" + t.table + "</section>\n";
  }
  return h + page::End();
}

std::string CareersPage(const std::vector<Career>& careers, const std::string& nav) {
  std::string h = page::Head("Careers", nav) + "<h1>Careers</h1>\n<p class=\"note\">Every season's counts added up; "
                  "the rates are worked out from the sums, never averaged. Choose a column's heading to sort by it.</p>\n"
                  "<div class=\"wrap\"><table class=\"sortable\" id=\"careers\">\n<thead><tr>" + Th("Player", false, true) +
                  Th("Seasons", true, true) + Th("Teams", false, true) + page::FigureHeaders(true) +
                  "</tr></thead>\n<tbody>\n";
  // Each row links to the career's page, which is named by its latest season.
  for (const Career& c : careers) {
    std::string teams;
    for (const std::string& t : c.teams) teams += (teams.empty() ? "" : "; ") + t;
    h += "<tr>" + LinkTd(c.last + ", " + c.first, PlayerPageName(c)) + Td(std::to_string(c.seasons.size()), true) +
         Td(teams) + page::FigureCells(c.total) + "</tr>\n";
  }
  return h + "</tbody></table></div>\n" + page::End();
}

std::string RecordsPage(const std::vector<Career>& careers, const std::string& nav) {
  std::map<std::string, std::string> pageOf;  // "LAST, FIRST" -> his page, when one player has the name
  std::set<std::string> shared;
  for (const Career& c : careers) {
    std::string name = c.last + ", " + c.first;
    // When a name is seen a second time, emplace fails and the name is marked as shared.
    if (!pageOf.emplace(name, PlayerPageName(c)).second) shared.insert(name);
  }
  // Names shared by two or more careers lose their link. A record for a shared "SMITH, JOHN" is
  // shown unlinked rather than pointing to one of them, which might be the wrong player.
  for (const std::string& name : shared) pageOf.erase(name);
  std::string h = page::Head("Records", nav) + "<h1>Records</h1>\n<p class=\"note\">The five best single seasons and "
                  "careers in each statistic, and all tied with the fifth (T). A rate counts from a season or a career "
                  "with the plate appearances its seasons' rules ask for.</p>\n<div class=\"leaders\">\n";
  std::vector<LeagueRecord> records = LeagueRecords(careers);
  for (const std::string& stat : RecordStatistics())
    for (bool career : {false, true}) {
      bool rate = IsRate(stat);
      std::string caption = UpperAscii(stat) + (career ? ", career" : ", single season");
      h += "<div class=\"wrap\"><table><caption>" + Escaped(caption) + "</caption><thead><tr>" + Th("#", false, false) +
           Th("Player", false, false) + Th(UpperAscii(stat), true, false) + Th(career ? "Seasons" : "Season", false, false) +
           "</tr></thead><tbody>";
      bool any = false;
      for (const LeagueRecord& r : records) {
        if (r.stat != stat || r.career != career) continue;
        any = true;
        auto link = pageOf.find(r.player);
        // A tied rank shows as, for example, "T5". Rate statistics are formatted by page::Rate,
        // and counts are shown as whole numbers.
        h += "<tr>" + Td((r.tied ? "T" : "") + std::to_string(r.rank)) +
             LinkTd(r.player, link == pageOf.end() ? "" : link->second) +
             Td(rate ? page::Rate(r.value) : std::to_string(r.value), true) + Td(r.season == "open" ? "This season" : r.season) +
             "</tr>";
      }
      // A table with no records gets one row spanning all four columns.
      if (!any) h += "<tr><td colspan=\"4\">None yet</td></tr>";
      h += "</tbody></table></div>\n";
    }
  return h + "</div>\n" + page::End();
}

std::string TeamResults(const League& league, int team, const std::vector<PlayedGame>& games) {
  std::string h;
  // Games are listed in reverse of the order given.
  for (auto it = games.rbegin(); it != games.rend(); ++it) {
    const GameResult& g = it->result;
    if (g.team != team && g.opponent != team) continue;
    bool home = g.team == team;
    // The team's side is taken from the game's view of it. If team 3 is the opponent and the game
    // has runsFor 5 and runsAgainst 2, the team scored 2, so the line shows "L 2-5".
    int mine = home ? g.runsFor : g.runsAgainst, theirs = home ? g.runsAgainst : g.runsFor;
    const char* outcome = mine > theirs ? "W" : mine < theirs ? "L" : "T";
    h += "<li>" + Escaped(it->date.empty() ? "(no date)" : it->date) + ": " + outcome + " " + std::to_string(mine) + "-" +
         std::to_string(theirs) + " against " + Escaped(TeamName(league, home ? g.opponent : g.team)) + "</li>\n";
  }
  // A team with no games gets no Results heading at all.
  return h.empty() ? "" : "<h2>Results</h2>\n<ul class=\"results\">\n" + h + "</ul>\n";
}

std::string TeamPage(const League& league, int team, const std::vector<BattingFigures>& all,
                     const std::vector<PlayedGame>& games, const std::vector<Standing>& standings, const std::string& nav) {
  // coachNames is indexed directly by the team number.
  std::string name = TeamName(league, team), coach = Utf8Trimmed(league.coachNames[static_cast<size_t>(team)]);
  std::string h = page::Head(name + ": batting", nav) + "<h1>" + Escaped(name) + "</h1>\n";
  if (!coach.empty()) h += "<p>Coach: " + Escaped(coach) + "</p>\n";
  // The record line appears only for a team that has played at least one game.
  for (const Standing& s : standings)
    if (s.team == team && s.wins + s.losses + s.ties > 0)
      h += "<p>" + std::to_string(s.wins) + " won, " + std::to_string(s.losses) + " lost, " + std::to_string(s.ties) +
           " tied; " + std::to_string(s.runsScored) + " runs scored and " + std::to_string(s.runsAllowed) +
           " allowed.</p>\n";
  h += TeamResults(league, team, games);
  h += "<h2>Players</h2>\n<div class=\"wrap\"><table class=\"sortable\" id=\"players\">\n<thead><tr>" +
       Th("Player", false, true) + page::FigureHeaders(true) + "</tr></thead>\n<tbody>\n";
  // Player rows always link to the open season's page names, because team pages are built only for
  // the open season.
  for (const BattingFigures& p : all)
    if (p.team == team) h += "<tr>" + LinkTd(p.last + ", " + p.first, PlayerPageName("open", p.record)) + page::FigureCells(p) + "</tr>\n";
  return h + "</tbody></table></div>\n" + page::End();
}

void AddTeamPages(const SeasonView& open, const std::string& nav, std::vector<SitePage>& pages) {
  // Teams run from 1 to teamCount, so team 0 gets no page.
  for (int t = 1; t <= open.league.teamCount; ++t)
    pages.push_back({TeamPageName(t), TeamPage(open.league, t, open.players, open.games, open.standings, nav)});
}

std::string IndexPage(const SeasonView& open, const std::vector<std::string>& closedSeasons, CalendarDate date) {
  PageLinks links = LinksOf(Nav(closedSeasons), [](const BattingFigures& p) { return PlayerPageName("open", p.record); }, true);
  return SeasonPage(open, -1, date, links);
}

}  // namespace

std::string SiteIndex(const League& open, const std::vector<std::string>& closedSeasons, CalendarDate date) {
  return IndexPage(ViewOfSeason(open), closedSeasons, date);
}

std::vector<SitePage> LeagueSite(const League& open, CalendarDate date) {
  std::vector<NamedSeason> seasons = ClosedSeasons(open);
  std::vector<std::string> names;
  for (const NamedSeason& s : seasons) names.push_back(s.first);
  // The navigation is built from the closed seasons before "open" is appended, so the open season
  // appears only as the "This season" link.
  const std::string nav = Nav(names);
  // The open season is appended last, so the season-page loop, which stops one short of the end,
  // skips it. The open season gets the index instead.
  seasons.emplace_back("open", open);
  std::vector<Career> careers = CareersOf(seasons);
  std::map<std::pair<std::string, long>, const Career*> whose;  // (season, record) -> career
  for (const Career& c : careers)
    for (const SeasonFigures& s : c.seasons) whose[{s.season, s.figures.record}] = &c;

  const SeasonView openView = ViewOfSeason(open);
  std::vector<SitePage> pages = {{"index.html", IndexPage(openView, names, date)}};
  for (size_t i = 0; i + 1 < seasons.size(); ++i) {
    const std::string& season = seasons[i].first;
    // `season` is captured by value, so each season page's links look up that season's own
    // records.
    PageLinks links = LinksOf(nav, [&whose, season](const BattingFigures& p) {
      auto c = whose.find({season, p.record});
      return c == whose.end() ? std::string() : PlayerPageName(*c->second);
    }, false);
    links.heading = Utf8Trimmed(open.name) + ", season " + season;
    pages.push_back({SeasonPageName(season), SeasonPage(ViewOfSeason(seasons[i].second), -1, date, links)});
  }
  pages.push_back({"careers.html", CareersPage(careers, nav)});
  pages.push_back({"records.html", RecordsPage(careers, nav)});
  AddTeamPages(openView, nav, pages);
  // Each season's games are read once, for the players whose latest season it is.
  std::map<std::string, std::map<long, std::vector<page::PlayerGame>>> gamesOf;
  // Each season's games are grouped by player once, then looked up below for each career.
  for (const auto& [name, league] : seasons) gamesOf[name] = page::GamesByPlayer(league);
  for (const Career& c : careers) {
    const auto& games = gamesOf[c.latestSeason];
    auto g = games.find(c.latestRecord);
    // A player with no game list in his latest season gets his page without the game-by-game
    // section.
    pages.push_back({PlayerPageName(c), PlayerPage(c, g == games.end() ? nullptr : &g->second, nav)});
  }
  return pages;
}

namespace {

std::set<std::string> ListedFiles(const std::string& dir) {
  std::set<std::string> listed;
  constexpr long kMost = 16L << 20;  // far past any site's list; a longer one is not the site's
  const std::string list = dir + "/" + kSiteList;
  // Reading one byte past the limit lets a list that is too long be detected rather than quietly
  // cut short.
  std::string text = HostReadFile(list, kMost + 1);
  if (static_cast<long>(text.size()) > kMost) throw DosError(doserr::kPathFileAccess, list, "Too large to be the site's list");
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // A last name with no closing newline still counts, and empty lines are skipped.
    if (end == std::string::npos) end = text.size();
    std::string name = text.substr(at, end - at);
    if (!name.empty()) listed.insert(name);
    at = end + 1;
  }
  return listed;
}

std::string ListText(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += n + "\n";
  return text;
}

}  // namespace

void WriteSite(const std::string& dir, const std::vector<SitePage>& pages) {
  std::vector<std::string> present = HostOutputFolder(dir);
  std::set<std::string> listed;
  // Without a list, no file counts as the site's own, so only an empty folder is accepted by the
  // check below.
  if (std::find(present.begin(), present.end(), kSiteList) != present.end()) listed = ListedFiles(dir);
  // The list is the site's own word only for pages: it never makes another file the site's.
  for (const std::string& name : listed)
    if (name.size() < 6 || name.compare(name.size() - 5, 5, ".html") != 0 || name.find('/') != std::string::npos ||
        name[0] == '.')
      throw DosError(doserr::kPathFileAccess, dir + "/" + kSiteList,
                     "The site's list names " + Shown(name, 60) + ", which is no page of a site");
  // Any file that is neither the list nor a listed page stops the write before anything is
  // touched.
  for (const std::string& name : present)
    if (name != kSiteList && !listed.count(name))
      throw DosError(doserr::kPathFileAccess, dir + "/" + name,
                     "The site did not write this; give the site a folder of its own");
  std::set<std::string> now;
  for (const SitePage& p : pages) now.insert(p.file);
  // The list names every page before any is written, so that a site cut
  // short is still the site's own to write again.
  std::set<std::string> both = listed;
  both.insert(now.begin(), now.end());
  // The list first names both the old pages and the new ones. If the write stops part way, every
  // file left in the folder is still listed.
  HostReplaceFile(dir + "/" + kSiteList, ListText(both));
  // The pages are flushed together, once, before the list says they are all there.
  for (const SitePage& p : pages) HostReplaceFile(dir + "/" + p.file, p.html, false);
  // Old pages are deleted only if they are no longer produced and are still present in the folder.
  for (const std::string& old : listed)
    if (!now.count(old) && std::find(present.begin(), present.end(), old) != present.end()) HostDeleteFile(dir + "/" + old);
  HostFlushFolder(dir);
  // The final list names only the pages just written, once they have been flushed.
  HostReplaceFile(dir + "/" + kSiteList, ListText(now));
}
