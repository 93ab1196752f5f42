/*
 * Shows the printed-reports menu in a loop. Each choice builds its report from the league in its
 * current sort order and hands it to the printer, and the menu keeps a note of where the last
 * report went. The items are loaded into the shared program state before every RunMenu call, and
 * the choice comes back through that same state. Teams and Coaches, Main Menu and any other choice
 * end the menu and return the note.
 */
#include "screens/reports_menu.h"

#include <vector>

#include "kit/pick_list.h"
#include "kit/window.h"
#include "pc/console.h"
#include "host/printer.h"
#include "model/reports/statistical_report.h"
#include "model/reports/team_summary.h"
#include "screens/team_summary_screen.h"
#include "model/reports/teams_coaches.h"
#include "base/program_state.h"
#include "base/prompts.h"
#include "base/run_menu.h"
#include "base/screen_commands.h"
#include "text/text.h"

namespace {

const char* const kReportItems[6] = {"All Players (Sort Order)", "Players by Team", "One Team",
                                     "Team Summaries", "Teams and Coaches", "Main Menu"};

// Lets the user pick one team from a popup and prints its report. Returns where the report went,
// or "" when nothing was printed.
std::string OneTeam(const League& league) {
  auto& s = State();
  ShowMenuBackdrop();
  CenterText(6, "Print a Single Team");
  if (league.teamCount == 0) {
    ShowAndWait("This league has no teams.", 12, 20);
    return "";
  }
  std::vector<std::string> items;
  for (int t = 1; t <= league.teamCount; ++t)
    items.push_back((t < 10 ? "  " : " ") + std::to_string(t) + ". " + league.teamNames[static_cast<size_t>(t)]);
  s.popupAttr = PopupAttribute(s.colorDisplay);
  int row = 8, col = 20;
  OPENWIND(0, " Select Team (Esc for Menu)", row, col, 38, 10, s.popupAttr, 122);
  std::string options = "S";
  int team = 0;
  SCRLWIND(items, league.teamCount, options, team, 0);
  if (team == -1) team = 1;  // Tab on the only team chooses it
  // Esc, or a pick outside 1 to teamCount, prints nothing.
  if (team <= 0 || team > league.teamCount) return "";
  ShowMessage("Printing Team No. " + std::to_string(team) + ": " + league.teamNames[static_cast<size_t>(team)], 12, 23);
  return PrinterSend(TeamReport(league, team, ExtraFiguresOf(league)), State().drives);
}

}  // namespace

std::string ReportsMenu(const League& league) {
  auto& s = State();
  std::string sent;  // the note on where the last report went
  // An empty destination leaves the previous note in place.
  auto note = [&](const std::string& where) {
    if (!where.empty()) sent = "Last report sent to " + where;
  };
  for (;;) {
    // The items go in at indexes 1 to 6, and RunMenu shows that many.
    for (int i = 0; i < 6; ++i) s.menuItems[static_cast<size_t>(i + 1)] = kReportItems[i];
    s.menuItemCount = 6;
    ShowMenuBackdrop();
    CenterText(6, "Printed Reports");
    CenterText(7, "In Order of Current Sort");
    if (!sent.empty()) CenterText(21, Shown(sent, 76));
    RunMenu(s.foreColor, s.backColor, 8, 25);
    std::string now;
    switch (s.menuChoice) {
      case 1:
        if (AskYesNo("Print All Players? (Y/N)", 15) == 'Y') now = PrinterSend(AllPlayersReport(league, ExtraFiguresOf(league)), State().drives);
        break;
      case 2: {
        if (AskYesNo("Print Players by Team? (Y/N)", 15) != 'Y') break;
        ConsoleColor(7, 0);
        ConsoleShowCursor(false);
        ShowMessage("Printing Players By Team...", 10, 25);
        now = PrinterSend(PlayersByTeamReport(league, ExtraFiguresOf(league)), State().drives);
        break;
      }
      case 3: now = OneTeam(league); break;
      case 4: {
        ShowMessage("Calculating Team Statistics...", 15, 25);
        // Its return value feeds the same note as the printouts do.
        now = TeamSummary(league, ComputeTeamTotals(league, ExtraFiguresOf(league)));
        break;
      }
      case 5:
        if (AskYesNo("Print Teams and Coaches? (Y/N)", 15) != 'Y') break;
        ConsoleCls();
        ShowMessage("Printing Teams and Coaches", 10, 28);
        note(PrinterSend(TeamsAndCoachesReport(league), State().drives));
        // Unlike the other printouts, this one leaves the menu once it is sent.
        return sent;
      default: return sent;
    }
    note(now);
  }
}
