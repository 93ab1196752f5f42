/*
 * Builds the team summary page as printer text. It prints a centred heading and a ruled table with
 * one line per team, made by TeamSummaryLine. An OBP note follows only when some team has
 * hit-by-pitch or sacrifice-fly figures. Then come the numbered list of team names and a closing
 * rule block, and a form feed ends the page. Columns keep their places because Number and Average
 * fill any value that does not fit with stars.
 */
#include "model/reports/team_summary.h"

#include <algorithm>

#include "text/text.h"
#include "model/figures/batting_figures.h"
#include "model/reports/report_text.h"
#include "model/batting/batting_line.h"

namespace {

// A number right-aligned in `digits` places and a blank; a value that does
// not fit fills its places with "*" so that every column stays in place.
std::string Number(long value, int digits) {
  std::string s = std::to_string(value);
  // A negative value is starred like an oversized one: 12345 in 4 places and -5 in 4 places both
  // give "**** ".
  if (static_cast<int>(s.size()) > digits || value < 0) s = std::string(static_cast<size_t>(digits), '*');
  return std::string(static_cast<size_t>(digits) - s.size(), ' ') + s + " ";
}

std::string Average(int thousandths) {
  // Rates are in thousandths, so anything below 0 or above 9999 prints as stars instead of going
  // to FormatRate.
  if (thousandths < 0 || thousandths > 9999) return "*.*** ";
  return FormatRate(thousandths, RateStyle::kStatLine) + " ";
}

std::string Rule77() { return std::string(77, '='); }

}  // namespace

std::string TeamSummaryLine(int team, const TeamTotals& t) {
  std::string line = Number(team, 2) + " ";
  line += Average(t.ba) + Average(t.obp) + Average(t.slg);
  const auto& v = t.v;
  // Each group's width plus its trailing blank fixes where the later columns fall, so widening one
  // group shifts every column to its right.
  for (int i : {kAB, kR, kH, kTB}) line += Number(v[static_cast<size_t>(i)], 4);
  for (int i : {k2B, k3B, kHR, kRBI}) line += Number(v[static_cast<size_t>(i)], 3);
  for (int i : {kBB, kSO, kSB}) line += Number(v[static_cast<size_t>(i)], 4);
  line += Number(v[kE], 3);
  return line;
}

std::string TeamSummaryReport(const League& league, const TeamTable& table) {
  const League& s = league;
  std::string out;
  for (int i = 0; i < 3; ++i) out += PrinterLine(" ");
  out += Centred(RightTrim(s.name));
  out += Centred("TEAM SUMMARY");
  out += Centred(ReportDate(league));
  for (int i = 0; i < 3; ++i) out += PrinterLine(" ");
  out += FromColumn(2, Rule77());
  out += FromColumn(2, kTeamHeader);
  out += FromColumn(2, Rule77());
  bool official = false;
  // Teams are numbered from 1, so the table needs teamCount + 1 entries and entry 0 is never read
  // here.
  for (int t = 1; t <= s.teamCount; ++t) {
    out += FromColumn(2, TeamSummaryLine(t, table[static_cast<size_t>(t)]));
    // One team with any HBP or SF is enough to print the note once under the table.
    official = official || table[static_cast<size_t>(t)].hbp > 0 || table[static_cast<size_t>(t)].sf > 0;
  }
  if (official) out += FromColumn(2, kObpNote);
  out += PrinterLine(" ");
  out += FromColumn(2, Rule77());
  out += Centred("These Are Your Teams");
  out += FromColumn(2, Rule77());
  out += PrinterLine(" ");
  for (int t = 1; t <= s.teamCount; ++t) {
    std::string num = std::to_string(t);
    // Pads a one-digit number so the names line up: team 7 prints as " 7. NAME" and team 12 as
    // "12. NAME".
    if (num.size() < 2) num = " " + num;
    out += FromColumn(30, num + ". " + RightTrim(s.teamNames[static_cast<size_t>(t)]));
  }
  for (int i = 0; i < 8; ++i) out += PrinterLine(" ");
  out += FromColumn(2, kRuleLine);
  out += FromColumn(2, "Baseball Hitbook");
  out += FromColumn(2, kRuleLine);
  out += "\f";
  return out;
}
