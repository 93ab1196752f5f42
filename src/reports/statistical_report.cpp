/*
 * Builds the statistical report as one printer string: a heading, then player lines from the
 * program state, a form feed and a new heading after every 46 lines, and a closing form feed. The
 * team report keeps only that team's lines and adds the team line to its first heading.
 */
#include "reports/statistical_report.h"

#include "league/league_files.h"
#include "reports/report_text.h"
#include "shell/fixed_texts.h"
#include "shell/program_state.h"
#include "stats/stat_line.h"

namespace {

constexpr int kLinesPerPage = 46;

struct Pages {
  int page = 0;
  int team = 0;
  // Cleared after the first heading, so later pages leave out the team line.
  bool teamLine = false;
  std::string out;

  void Heading() {
    auto& s = State();
    for (int i = 0; i < 3; ++i) out += PrinterLine(" ");
    out += Centred(RightTrim(s.leagueName));
    out += Centred("Statistical Report");
    out += Centred("Sorted By" + SortCaption(s.sortKey));
    if (teamLine) {
      out += Centred("TEAM " + std::to_string(team) + ": " + RightTrim(s.teamNames[static_cast<size_t>(team)]));
      teamLine = false;
    }
    out += Centred(ReportDate());
    out += Centred("Page " + std::to_string(++page));
    out += PrinterLine(" ");
    out += FromColumn(3, kRuleLine);
    out += FromColumn(3, kPlayerHeader.substr(1));
    out += FromColumn(3, kRuleLine);
  }

  void Players(int onlyTeam) {
    Heading();
    int n = 0;
    for (const std::string& line : State().playerLines) {
      if (onlyTeam > 0 && ReadField(line, kTeamField) != onlyTeam) continue;
      // Each line is cut to its first 76 characters and printed from column 3.
      out += FromColumn(3, line.substr(0, 76));
      if (++n == kLinesPerPage) {
        out += "\f";
        Heading();
        n = 0;
      }
    }
    out += "\f";
  }
};

}  // namespace

std::string AllPlayersReport() {
  Pages p;
  p.Players(0);
  return p.out;
}

std::string TeamReport(int team) {
  Pages p;
  p.team = team;
  p.teamLine = true;
  p.Players(team);
  return p.out;
}
