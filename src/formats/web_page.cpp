/*
 * Renders a season as one self-contained HTML page, with inline style and a column-sorting script.
 * It also supplies the page namespace of building blocks that a site's pages share: escaping,
 * cells, headers, head and end, figure columns and each player's game table. SeasonPage joins the
 * sections in a fixed order: standings and results, team summary, leaders, rosters, an optional
 * game-by-game section, and last the sortable table of all players. PageLinks sets the heading and
 * the navigation, and decides which names become links. Names, dates and hrefs pass through
 * Escaped, while Th captions and the navigation markup go in as given. ExportHtml is SeasonPage
 * with no links.
 */
#include "formats/web_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <span>

#include "formats/exports.h"
#include "model/league/dates.h"
#include "model/seasons/league_rules.h"
#include "model/log/log_queries.h"
#include "model/seasons/season_players.h"
#include "model/seasons/standings.h"
#include "model/batting/batting_line.h"
#include "model/batting/batting_statistics.h"
#include "model/figures/team_totals.h"
#include "text/text.h"

namespace page {

// The five characters special to HTML are replaced, so a name such as O'Neil or "Tex" shows as
// text even inside a double-quoted attribute. The text is handled byte by byte, so UTF-8 passes
// through unchanged.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Number cells get class n, which the style right-aligns with tabular digits.
std::string Td(const std::string& text, bool number) {
  return std::string(number ? "<td class=\"n\">" : "<td>") + Escaped(text) + "</td>";
}

// The href is escaped as well, because it lands inside a double-quoted attribute.
std::string LinkTd(const std::string& text, const std::string& href) {
  if (href.empty()) return Td(text);
  return "<td><a href=\"" + Escaped(href) + "\">" + Escaped(text) + "</a></td>";
}

// In the table that sorts, a caption is a button, so that the sort is
// reached by keyboard as well as by pointer.
std::string Th(const std::string& caption, bool number, bool sorts) {
  // data-k tells the script whether to compare a column as numbers ("n") or as text ("t"), and the
  // style right-aligns "n" headers. The caption is not escaped.
  std::string cell = std::string("<th scope=\"col\" data-k=\"") + (number ? "n" : "t") + "\">";
  return cell + (sorts ? "<button type=\"button\">" + caption + "</button>" : caption) + "</th>";
}

std::string Rate(int thousandths) { return FormatRate(thousandths, RateStyle::kBaseball); }

}  // namespace page

namespace {

using page::Escaped;
using page::LinkTd;
using page::Rate;
using page::Td;
using page::Th;

// Header cells of the twelve counts and the given rates.
// The rates a page shows of a player, in its order; a team's, without OPS.
const char* const kPageRates[] = {"avg", "obp", "slg", "ops"};
const char* const kTeamRates[] = {"avg", "obp", "slg"};

// Adds one header for each exported count, then one for each rate code. StatisticByCode's result
// is dereferenced, so every code passed in must be a known one.
std::string CountHeaders(std::span<const char* const> rates, bool sorts = false) {
  std::string h;
  for (int c : ExportedCounts()) h += Th(StatisticOfCount(c).caption, true, sorts);
  for (const char* r : rates) h += Th(StatisticByCode(r)->caption, true, sorts);
  return h;
}

// The column order must match PlayerRow: Player, Team when asked for, then the figure columns.
std::string PlayerHeader(bool withTeam, bool sorts = false) {
  std::string h = "<tr>" + Th("Player", false, sorts);
  if (withTeam) h += Th("Team", false, sorts);
  return h + page::FigureHeaders(sorts) + "</tr>";
}

// A name links only when links.player is set. The team cell shows "-" for an empty team name and
// links only when links.team is set and the team is not 0.
std::string PlayerRow(const BattingFigures& p, bool withTeam, const PageLinks& links) {
  std::string row = "<tr>" + LinkTd(p.last + ", " + p.first, links.player ? links.player(p) : "");
  if (withTeam) row += LinkTd(p.teamName.empty() ? "-" : p.teamName, links.team && p.team ? links.team(p.team) : "");
  return row + page::FigureCells(p) + "</tr>";
}

// The first column is sticky, so names stay in view while a wide table scrolls sideways inside
// .wrap. The print rules drop the scrolling and the sticky column.
const char* const kStyle = R"(
body{font-family:system-ui,-apple-system,"Segoe UI",Roboto,sans-serif;margin:1rem;color:#111;background:#fff}
h1{font-size:1.5rem;margin:.2rem 0}h2{font-size:1.15rem;margin:1.4rem 0 .4rem}
.date,.note{color:#444;margin:0 0 .6rem}
.wrap{overflow-x:auto;-webkit-overflow-scrolling:touch;width:fit-content;max-width:100%;border:1px solid #ddd}
table{border-collapse:separate;border-spacing:0;font-size:.85rem;white-space:nowrap}
caption{text-align:left;font-weight:bold;padding:.25rem .45rem}
th,td{padding:.25rem .45rem;border-bottom:1px solid #ddd;text-align:left}
td.n,th[data-k=n]{text-align:right;font-variant-numeric:tabular-nums}
thead th{background:#eef}
tbody td:first-child,thead th:first-child{position:sticky;left:0;background:#fff;z-index:1}
thead th:first-child{background:#eef}
th button{font:inherit;font-weight:bold;background:none;border:0;padding:0;cursor:pointer;color:#003a8c;text-decoration:underline}
th button:focus-visible{outline:2px solid #003a8c;outline-offset:2px}
tr.total td{font-weight:bold;border-top:2px solid #999}
.leaders{display:grid;grid-template-columns:repeat(auto-fill,minmax(14rem,1fr));gap:.8rem}
.leaders>.wrap{min-width:0;width:auto}
.leaders table{width:100%}
.results{padding-left:1.2rem}
details{margin:.3rem 0}summary{cursor:pointer}summary .games{color:#444}
svg.spark{vertical-align:middle;margin-left:.4rem}
nav ul.site{list-style:none;padding:0;margin:0 0 .6rem;display:flex;flex-wrap:wrap;gap:.3rem 1rem}
a{color:#003a8c}
@media print{body{margin:0}.wrap{overflow:visible;border:0}table{font-size:8pt}tbody td:first-child{position:static}section{break-inside:avoid}}
)";

// Column sorting for the full table; without it the page is complete.
const char* const kScript = R"(
document.querySelectorAll('table.sortable').forEach(function(t){
  t.querySelectorAll('thead th').forEach(function(th,i){
    th.addEventListener('click',function(){
      var num=th.getAttribute('data-k')==='n', was=th.getAttribute('aria-sort');
      // Figures go high to low first, names A to Z; a second choice turns it round.
      var down=num?was!=='descending':was==='ascending';
      var body=t.tBodies[0], rows=Array.prototype.slice.call(body.rows);
      rows.sort(function(a,b){
        var x=a.cells[i].textContent, y=b.cells[i].textContent;
        var c=num?parseFloat(x)-parseFloat(y):x.localeCompare(y);
        return down?-c:c;
      });
      t.querySelectorAll('thead th').forEach(function(o){o.removeAttribute('aria-sort');});
      th.setAttribute('aria-sort',down?'descending':'ascending');
      rows.forEach(function(r){body.appendChild(r);});
    });
  });
});
)";

// Team rows come from ComputeTeamTotals. The League row is summed from the players' own figures,
// with HBP and SF added so that WorkOutRates can work out OBP.
std::string SummarySection(const SeasonView& v) {
  const League& league = v.league;
  const std::vector<BattingFigures>& all = v.players;
  std::string h;
  TeamTable table = ComputeTeamTotals(league, v.extras);
  TeamTotals leagueTotals;
  for (auto& p : all) {
    // Every counted statistic is summed, not only the exported ones.
    for (int i = 0; i < kStatCount; ++i) leagueTotals.v[static_cast<size_t>(i)] += p.counts[i];
    leagueTotals.hbp += p.extras[kHBP];
    leagueTotals.sf += p.extras[kSF];
  }
  WorkOutRates(leagueTotals);
  auto summaryRow = [&](const std::string& label, const TeamTotals& t, bool total) {
    std::string r = total ? "<tr class=\"total\">" : "<tr>";
    r += Td(label);
    for (int c : ExportedCounts()) r += Td(std::to_string(t.v[static_cast<size_t>(c)]), true);
    // The rates follow kTeamRates' order: avg, obp, slg.
    for (int rate : {t.ba, t.obp, t.slg}) r += Td(Rate(rate), true);
    return r + "</tr>";
  };
  h += "<section>\n<h2>Team summary</h2>\n<div class=\"wrap\"><table>\n<thead><tr><th scope=\"col\">Team</th>" +
       CountHeaders(kTeamRates) + "</tr></thead>\n<tbody>\n";
  // Only teams 1 to teamCount get a row, so entry 0 of the team table is not shown here.
  for (int t = 1; t <= league.teamCount; ++t)
    h += summaryRow(std::to_string(t) + ". " + Utf8Trimmed(league.teamNames[static_cast<size_t>(t)]),
                    table[static_cast<size_t>(t)], false) + "\n";
  h += summaryRow("League", leagueTotals, true) + "\n</tbody></table></div>\n<p class=\"note\">" + std::string(kObpNote) +
       ".</p>\n</section>\n";

  return h;
}

// Who may lead a rate, and the page's words for it.
struct RateQualifier {
  // ok decides whether a player may lead a rate board, and text is the sentence the Leaders
  // section shows for that rule.
  std::function<bool(const BattingFigures&)> ok;
  std::string text;
};

// At-bats when they are given; else the league's rules (plate appearances
// for each game the team played, or was scheduled), once team games with a
// score are entered; else half the league's average at-bats.
// Half the average at-bats of those who batted, at least 1.
int HalfTheAverageAtBats(const std::vector<BattingFigures>& all) {
  // Players with no at-bats count toward neither the total nor the number who batted.
  long total = 0, batted = 0;
  for (auto& p : all)
    if (p.counts[kAB] > 0) {
      total += p.counts[kAB];
      ++batted;
    }
  if (batted == 0) return 1;
  // Adding 2*batted-1 before dividing rounds up. Three batters with 10, 20 and 31 at-bats give
  // 61/6 ≈ 10.17, which becomes 11.
  return static_cast<int>(std::max(1L, (total + 2 * batted - 1) / (2 * batted)));
}

// A minAtBats of 0 or more is used as given. A negative one falls to the season's qualifier: half
// the average at-bats when it is not set by the rules, otherwise a plate-appearance bar for each
// team.
RateQualifier PageQualifier(const SeasonView& v, int minAtBats) {
  auto byAtBats = [](int n) {
    return RateQualifier{[n](const BattingFigures& p) { return p.counts[kAB] >= n; },
                         "Rate leaders have at least " + std::to_string(n) + (n == 1 ? " at-bat." : " at-bats.")};
  };
  if (minAtBats >= 0) return byAtBats(minAtBats);
  const SeasonQualifier& season = v.qualifier;
  if (!season.byRules) return byAtBats(HalfTheAverageAtBats(v.players));
  const LeagueRules& rules = v.rules;
  const bool scheduled = rules.qualifyBasis == QualifyBasis::kScheduled && rules.scheduledGames > 0;
  char per[32];
  // %g drops trailing zeros, so 3.1 prints as "3.1" and 3 as "3".
  std::snprintf(per, sizeof per, "%g", rules.qualifyPaPerGame);
  // season is captured by value, so the test outlives the view. Requiring pa > 0 keeps a player
  // without plate appearances off the boards even when his team's bar is 0.
  return RateQualifier{[season](const BattingFigures& p) { return p.pa > 0 && p.pa >= season.For(p.team); },
                       "Rate leaders have at least " + std::string(per) + " plate appearances for each game their team " +
                           (scheduled ? "was scheduled (" + std::to_string(rules.scheduledGames) + ")." : "played.")};
}

// Leaders: the rates among qualified players, the counts among all; only a
// figure above nought leads anything.
std::string LeadersSection(const std::vector<BattingFigures>& all, const RateQualifier& qualifier, const PageLinks& links) {
  std::string h;
  struct Board {
    const char* title;
    int (*value)(const BattingFigures&);
    bool rate;
  };
  std::vector<Board> boards;
  // There are nine boards, four rates and five counts. Each code is dereferenced, so it must be
  // known.
  for (const char* code : {"avg", "obp", "slg", "ops", "hr", "rbi", "r", "h", "sb"}) {
    const BattingStatistic& s = *StatisticByCode(code);
    boards.push_back({s.caption, s.of, s.kind == StatisticKind::kRate});
  }
  h += "<section>\n<h2>Leaders</h2>\n<p>" + Escaped(qualifier.text) + "</p>\n<div class=\"leaders\">\n";
  for (const Board& b : boards) {
    std::vector<BattingFigures> pool;
    for (auto& p : all)
      if ((!b.rate || qualifier.ok(p)) && b.value(p) > 0) pool.push_back(p);
    // The stable sort keeps players with equal values in their order in `all`.
    std::stable_sort(pool.begin(), pool.end(),
                     [&](const BattingFigures& x, const BattingFigures& y) { return b.value(x) > b.value(y); });
    // The first five, and everyone tied with the fifth: a cut never splits a tie.
    size_t shown = std::min<size_t>(pool.size(), 5);
    while (shown > 0 && shown < pool.size() && b.value(pool[shown]) == b.value(pool[shown - 1])) ++shown;
    h += std::string("<div class=\"wrap\"><table><caption>") + b.title +
         "</caption><thead><tr><th scope=\"col\">#</th><th scope=\"col\">Player</th><th scope=\"col\" data-k=\"n\">" +
         b.title + "</th></tr></thead><tbody>";
    for (size_t i = 0; i < shown; ++i) {
      const BattingFigures& p = pool[i];
      // rank is 1 plus the number of players with a higher value, and same counts the equal
      // values, the player's own included. Two players at 5 behind four higher ones are both shown
      // as "T5".
      size_t rank = 1, same = 0;
      for (size_t j = 0; j < pool.size(); ++j) {
        if (b.value(pool[j]) > b.value(p)) ++rank;
        if (b.value(pool[j]) == b.value(p)) ++same;
      }
      std::string place = (same > 1 ? "T" : "") + std::to_string(rank);
      h += "<tr>" + Td(place) + LinkTd(p.last + ", " + p.first, links.player ? links.player(p) : "") +
           Td(b.rate ? Rate(b.value(p)) : std::to_string(b.value(p)), true) + "</tr>";
    }
    // An empty board gets one row saying "None yet".
    if (pool.empty()) h += "<tr><td colspan=\"3\">None yet</td></tr>";
    h += "</tbody></table></div>\n";
  }
  h += "</div>\n</section>\n";

  return h;
}

// Team 0 comes first, as "No team", and teams with no players are skipped. teamNames and
// coachNames are indexed by team number.
std::string RostersSection(const League& league, const std::vector<BattingFigures>& all, const PageLinks& links) {
  std::string h;
  for (int t = 0; t <= league.teamCount; ++t) {
    std::vector<BattingFigures> roster;
    for (auto& p : all)
      if (p.team == t) roster.push_back(p);
    if (roster.empty()) continue;
    std::string title = Escaped(t == 0 ? "No team" : Utf8Trimmed(league.teamNames[static_cast<size_t>(t)]));
    // Only real teams get a link, and only when links.team is set.
    if (t > 0 && links.team) title = "<a href=\"" + Escaped(links.team(t)) + "\">" + title + "</a>";
    std::string coach = t == 0 ? "" : Utf8Trimmed(league.coachNames[static_cast<size_t>(t)]);
    h += "<section>\n<h2>" + title + "</h2>\n";
    if (!coach.empty()) h += "<p>Coach: " + Escaped(coach) + "</p>\n";
    h += "<div class=\"wrap\"><table>\n<thead>" + PlayerHeader(false) + "</thead>\n<tbody>\n";
    for (auto& p : roster) h += PlayerRow(p, false, links) + "\n";
    h += "</tbody></table></div>\n</section>\n";
  }
  return h;
}

// Standings and the results by date, from the team games with a score, by
// the league's rules (which the page names).
std::string StandingsSection(const SeasonView& v) {
  const League& league = v.league;
  const std::vector<PlayedGame>& games = v.games;
  const LeagueRules& rules = v.rules;
  // With no played games, neither the standings nor the results appear.
  if (games.empty()) return "";
  auto team = [&](int t) {
    // A team number outside 1 to teamCount is shown as "Outside team".
    return t >= 1 && t <= league.teamCount ? Utf8Trimmed(league.teamNames[static_cast<size_t>(t)]) : std::string("Outside team");
  };
  std::string h = "<section>\n<h2>Standings</h2>\n<div class=\"wrap\"><table>\n<thead><tr>";
  // Every column except Team is a number column.
  for (const char* c : {"Team", "W", "L", "T", "PCT", "GB", "RS", "RA", "L10", "STRK"})
    h += Th(c, std::string(c) != "Team", false);
  h += "</tr></thead>\n<tbody>\n";
  for (const Standing& st : v.standings)
    h += "<tr>" + Td(team(st.team)) + Td(std::to_string(st.wins), true) + Td(std::to_string(st.losses), true) +
         Td(std::to_string(st.ties), true) + Td(Rate(st.pct), true) + Td(GamesBehindText(st.gamesBehind2), true) +
         Td(std::to_string(st.runsScored), true) + Td(std::to_string(st.runsAllowed), true) + Td(st.lastTen, true) +
         Td(st.streak, true) + "</tr>\n";
  h += "</tbody></table></div>\n<p class=\"note\">" + Escaped(RulesSummary(rules)) +
       "</p>\n<h2>Results</h2>\n<ul class=\"results\">\n";
  // Results are listed in the reverse of view.games' order.
  for (auto it = games.rbegin(); it != games.rend(); ++it)
    h += "<li>" + Escaped(it->date.empty() ? "(no date)" : it->date) + ": " + Escaped(team(it->result.team)) + " " +
         std::to_string(it->result.runsFor) + ", " + Escaped(team(it->result.opponent)) + " " +
         std::to_string(it->result.runsAgainst) + "</li>\n";
  return h + "</ul>\n</section>\n";
}

// A player's running average over his games, as a small line drawn here.
std::string Sparkline(const std::vector<int>& averages) {
  // Fewer than two points draws nothing.
  if (averages.size() < 2) return "";
  const double width = 96, height = 20;
  // top is at least 1, so all-zero averages do not divide by zero.
  int top = std::max(1, *std::max_element(averages.begin(), averages.end()));
  std::string points;
  for (size_t i = 0; i < averages.size(); ++i) {
    char xy[48];
    // x spreads the points evenly over the 96 units of width, and y puts 0 at 18 and top at 2. The
    // averages {0, 250, 500} give "0.0,18.0 48.0,10.0 96.0,2.0".
    std::snprintf(xy, sizeof xy, "%s%.1f,%.1f", i ? " " : "", width * static_cast<double>(i) / static_cast<double>(averages.size() - 1),
                  height - 2 - (height - 4) * averages[i] / top);
    points += xy;
  }
  return "<svg class=\"spark\" width=\"96\" height=\"20\" viewBox=\"0 0 96 20\" role=\"img\" aria-label=\"Running average from " +
         Rate(averages.front()) + " to " + Rate(averages.back()) +
         "\"><polyline fill=\"none\" stroke=\"#003a8c\" stroke-width=\"1.5\" points=\"" + points + "\"/></svg>";
}

// Each player's season game by game: the games of the log that stand.
std::string GameByGameSection(const League& league, const std::vector<BattingFigures>& all) {
  std::map<long, std::vector<page::PlayerGame>> games = page::GamesByPlayer(league);
  // The section is left out when the log has no standing games. Players without games are skipped,
  // and the order follows `all`.
  if (games.empty()) return "";
  std::string h = "<section>\n<h2>Game by game</h2>\n<p class=\"note\">Each player's games as the game log keeps them; "
                  "his running average counts those games only.</p>\n";
  for (const BattingFigures& p : all) {
    auto it = games.find(p.record);
    if (it == games.end()) continue;
    page::GamesTable t = page::PlayerGamesTable(it->second);
    // The chart sits in the summary, so it shows while the details are closed.
    h += "<details><summary>" + Escaped(p.last + ", " + p.first) + " <span class=\"games\">(" +
         std::to_string(it->second.size()) + " games)</span> " + t.chart + "</summary>\n" + t.table + "</details>\n";
  }
  return h + "</section>\n";
}

}  // namespace

namespace page {

// The style is inline, so the page needs no other file. The nav element is left out when nav is
// empty.
std::string Head(const std::string& title, const std::string& nav) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         Escaped(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n" +
         (nav.empty() ? "" : "<nav aria-label=\"Site\">" + nav + "</nav>\n") + "<main>\n";
}

// The script comes last in the body, so the tables it looks up already exist when it runs.
std::string End() { return "</main>\n<script>" + std::string(kScript) + "</script>\n</body>\n</html>\n"; }

// This is the same order FigureCells uses: the exported counts, the four page rates, then the
// log-added statistics.
std::string FigureHeaders(bool sorts) {
  std::string h = CountHeaders(kPageRates, sorts);
  for (const BattingStatistic* s : LogAddedStatistics()) h += Th(s->caption, true, sorts);
  return h;
}

std::string FigureCells(const BattingFigures& p) {
  std::string row;
  for (int c : ExportedCounts()) row += Td(std::to_string(p.counts[c]), true);
  for (const char* r : kPageRates) row += Td(Rate(FigureOf(p, r)), true);
  for (const BattingStatistic* s : LogAddedStatistics()) row += Td(std::to_string(s->of(p)), true);
  return row;
}

// The standing results first map each line entry to the opponent of its game. Each game entry that
// is applied and not undone then goes under its player record, in log order. An entry that is no
// line of a team result gets "" as its opponent.
std::map<long, std::vector<PlayerGame>> GamesByPlayer(const League& league) {
  std::map<long, std::vector<PlayerGame>> games;
  std::map<long, int> against;  // a line's entry -> the team its game was against
  for (const LogEntry& r : StandingResults(league))
    for (long n : r.lines) against[n] = r.result.opponent;
  auto teamName = [&](int t) {
    return t >= 1 && t <= league.teamCount ? Utf8Trimmed(league.teamNames[static_cast<size_t>(t)]) : std::string("outside team");
  };
  ForEachLogEntry(league, [&](const LogEntry& e) {
    if (e.kind != LogKind::kGame || !e.applied || e.undone) return;
    auto a = against.find(e.entry);
    games[e.record].push_back({e, a == against.end() ? "" : teamName(a->second)});
  });
  return games;
}

// The running average is cumulative hits over cumulative at-bats, in thousandths, and stays 0
// until the first at-bat. Games of 1 for 4 and then 2 for 4 give 250 and then 375.
GamesTable PlayerGamesTable(const std::vector<PlayerGame>& games) {
  std::vector<int> running;
  long ab = 0, hits = 0;
  std::string rows;
  for (const PlayerGame& pg : games) {
    const LogEntry& g = pg.entry;
    auto c = [&](int i) { return static_cast<size_t>(i) < g.counts.size() ? g.counts[static_cast<size_t>(i)] : 0; };
    ab += c(kAB);
    hits += c(kH);
    running.push_back(ab > 0 ? Thousandths(hits, ab) : 0);
    // When gameDate is empty, the first ten characters of the entry's time stand in as the date.
    rows += "<tr>" + Td(g.gameDate.empty() ? g.time.substr(0, 10) : g.gameDate) + Td(pg.against);
    for (int i : EnteredCounts()) rows += Td(std::to_string(c(i)), true);
    rows += Td(Rate(running.back()), true) + "</tr>\n";
  }
  std::string h = "<div class=\"wrap\"><table>\n<thead><tr>" + Th("Date", false, false) + Th("Against", false, false);
  for (int i : EnteredCounts()) h += Th(StatisticOfCount(i).caption, true, false);
  h += Th("AVG", true, false) + "</tr></thead>\n<tbody>\n" + rows + "</tbody></table></div>\n";
  return {h, Sparkline(running)};
}

}  // namespace page

// Works from the league's figures, with the rounding and floor of HalfTheAverageAtBats.
int DefaultQualifier(const League& league) { return HalfTheAverageAtBats(FiguresOf(league)); }


std::string SeasonPage(const SeasonView& view, int minAtBats, CalendarDate date, const PageLinks& links) {
  const League& league = view.league;
  const std::vector<BattingFigures>& all = view.players;
  std::string name = Utf8Trimmed(league.name);
  std::string heading = links.heading.empty() ? name : links.heading;
  // " batting statistics" is added to the title only when the heading is the league's own name.
  std::string h = page::Head(heading + (links.heading.empty() ? " batting statistics" : ""), links.nav);
  h += "<h1>" + Escaped(heading) + "</h1>\n<p class=\"date\">Batting statistics as of " + IsoDate(date) + "</p>\n";
  h += StandingsSection(view);
  h += SummarySection(view);
  h += LeadersSection(all, PageQualifier(view, minAtBats), links);
  h += RostersSection(league, all, links);
  // The game-by-game section is added only when links.gameByGame is set.
  if (links.gameByGame) h += GameByGameSection(league, all);
  h += "<section>\n<h2>All players</h2>\n<p class=\"note\">Choose a column's heading to sort by it: figures "
       "from high to low first, names from A to Z. " + std::string(kObpNote) +
       ".</p>\n<div class=\"wrap\"><table class=\"sortable\" id=\"players\">\n<thead>" + PlayerHeader(true, true) +
       "</thead>\n<tbody>\n";
  // This is the only table with the sortable class, so it is the only one the script sorts.
  for (auto& p : all) h += PlayerRow(p, true, links) + "\n";
  return h + "</tbody></table></div>\n</section>\n" + page::End();
}

std::string ExportHtml(const League& league, int minAtBats, CalendarDate date) {
  // ExportHtml's page has no links and no site navigation.
  return SeasonPage(ViewOfSeason(league), minAtBats, date, PageLinks{});
}
