/*
 * Lays out the statistical report as printer text. Each page opens with three blank lines, then
 * the league name, the sort caption, the date, the page number and the column captions. Up to 46
 * player lines follow, and a form feed ends the page. Pages carries the page count and the
 * one-time team line across the headings of one report. The by-team report joins one team report
 * per team, and each starts again at page 1.
 */
#include "model/reports/statistical_report.h"

#include "text/text.h"
#include "model/figures/batting_figures.h"
#include "model/reports/report_text.h"
#include "model/batting/batting_statistics.h"
#include "model/batting/batting_line.h"

namespace {

constexpr int kLinesPerPage = 46;

struct Pages {
  Pages(const League& l, const PlayerExtras& x) : league(l), extras(x) {}
  const League& league;
  const PlayerExtras& extras;
  int page = 0;
  int team = 0;
  // Printed only in the first heading of a team report, then cleared so that later pages leave it
  // out.
  bool teamLine = false;
  std::string out;

  void Heading() {
    const League& s = league;
    for (int i = 0; i < 3; ++i) out += PrinterLine(" ");
    out += Centred(RightTrim(s.name));
    out += Centred("Statistical Report");
    out += Centred("Sorted By" + SortCaption(s.sortKey));
    if (teamLine) {
      out += Centred("TEAM " + std::to_string(team) + ": " + RightTrim(s.teamNames[static_cast<size_t>(team)]));
      teamLine = false;
    }
    out += Centred(ReportDate(s));
    out += Centred("Page " + std::to_string(++page));
    out += PrinterLine(" ");
    out += FromColumn(3, kRuleLine);
    out += FromColumn(3, kPlayerHeader.substr(1));
    out += FromColumn(3, kRuleLine);
  }

  void Players(int onlyTeam) {
    Heading();
    int n = 0;
    bool official = false;  // a player's OBP differs from the stat line's rule
    for (const std::string& line : league.playerLines) {
      // A team of 0 takes every line; any other team keeps only the lines whose team field equals
      // it.
      if (onlyTeam > 0 && ReadField(line, kTeamField) != onlyTeam) continue;
      official = official || HasObpExtras(line, extras);
      out += FromColumn(3, ShownLine(line, extras).substr(0, kStatLineLength));
      // After the 46th line on a page, a form feed and a fresh heading begin the next page, and n
      // restarts at 0.
      if (++n == kLinesPerPage) {
        out += "\f";
        Heading();
        n = 0;
      }
    }
    // The page as it always was, unless the rule needs its note: then
    // after the table, beyond the page's lines of players.
    if (official) {
      out += FromColumn(3, kRuleLine);
      out += FromColumn(3, kObpNote);
    }
    out += "\f";
  }
};

}  // namespace

std::string AllPlayersReport(const League& league, const PlayerExtras& extras) {
  Pages p(league, extras);
  p.Players(0);
  return p.out;
}

std::string TeamReport(const League& league, int team, const PlayerExtras& extras) {
  Pages p(league, extras);
  p.team = team;
  p.teamLine = true;
  p.Players(team);
  return p.out;
}

std::string PlayersByTeamReport(const League& league, const PlayerExtras& extras) {
  std::string all;
  for (int t = 1; t <= league.teamCount; ++t) all += TeamReport(league, t, extras);
  return all;
}
