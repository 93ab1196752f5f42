/*
 * Builds the Teams and Coaches page as printer text. It prints a centred heading and a ruled
 * column header. Then each team appears, numbered from 1, with its coach starting at column 40
 * when a coach is named, and a blank line after each team. A form feed ends the page.
 */
#include "model/reports/teams_coaches.h"

#include "text/text.h"
#include "model/reports/report_text.h"

std::string TeamsAndCoachesReport(const League& league) {
  const League& s = league;
  std::string out;
  for (int i = 0; i < 6; ++i) out += PrinterLine(" ");
  out += Centred(RightTrim(s.name));
  out += Centred("Teams and Coaches");
  out += Centred(ReportDate(league));
  out += PrinterLine(" ");
  out += PrinterLine("");
  out += FromColumn(3, kRuleLine);
  out += PrinterLine(std::string(6, ' ') + "Team" + std::string(29, ' ') + "Coach");
  out += FromColumn(3, kRuleLine);
  out += PrinterLine("");
  for (int t = 1; t <= s.teamCount; ++t) {
    std::string num = std::to_string(t);
    if (num.size() < 2) num = " " + num;
    std::string line = "  " + num + ". " + RightTrim(s.teamNames[static_cast<size_t>(t)]);
    std::string coach = RightTrim(s.coachNames[static_cast<size_t>(t)]);
    if (!coach.empty()) {
      // A team line of 39 or more characters is not cut, so the coach then follows the name with
      // no gap.
      if (line.size() < 39) line.resize(39, ' ');
      line += coach;
    }
    out += PrinterLine(line);
    out += PrinterLine(" ");
  }
  out += "\f";
  return out;
}
