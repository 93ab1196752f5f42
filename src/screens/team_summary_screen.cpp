/*
 * Draws the team summary for the loaded league, with one line per team taken from the supplied
 * table, and then asks whether to print it. On Y it clears the screen and sends the report text
 * through PrinterSend, returning what that call gives back. Any other answer returns an empty
 * string.
 */
#include "screens/team_summary_screen.h"

#include <algorithm>

#include "base/program_state.h"
#include "base/prompts.h"
#include "kit/window.h"
#include "model/figures/batting_figures.h"
#include "model/reports/report_text.h"
#include "model/reports/team_summary.h"
#include "pc/console.h"
#include "host/printer.h"
#include "text/text.h"

std::string TeamSummary(const League& league, const TeamTable& table) {
  auto& s = State();
  ConsoleColor(s.foreColor, s.backColor);
  ConsoleCls();
  ConsoleShowCursor(false);
  CenterText(2, "TEAM SUMMARY - " + RightTrim(league.name));
  int row = 4, col = 1;
  // A title line needs five rows: a league without teams still gets its (empty) window.
  OPENWIND(2, kTeamHeader, row, col, 80, std::max(league.teamCount + 4, 5), s.colorDisplay ? 32 : 15, 101);
  // Teams are numbered from 1, so entry 0 of the table is never read, and team t is drawn on
  // screen row t + 6.
  for (int t = 1; t <= league.teamCount; ++t) {
    if (!s.colorDisplay) ConsoleColor(s.backColor, s.foreColor);
    ConsoleLocate(t + 6, 2);
    ConsolePrint(TeamSummaryLine(t, table[static_cast<size_t>(t)]));
  }
  ConsoleColor(s.foreColor, s.backColor);
  CenterText(std::max(league.teamCount + 4, 5) + 4, kObpNote);
  if (AskYesNo("Do You Want a Printout? (Y/N)", 21) != 'Y') return "";
  ConsoleColor(7, 0);
  ConsoleShowCursor(false);
  ConsoleCls();
  ShowMessage("Printing Team Summary Now...", 10, 25);
  return PrinterSend(TeamSummaryReport(league, table), State().drives);
}
