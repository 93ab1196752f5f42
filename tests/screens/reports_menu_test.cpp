/*
 * Tests the printed reports menu, item 5 of the main menu. Reports are sent to the printer file,
 * and the tests compare that file's text with lines built by the support helpers Heading, L, C and
 * Close. SetUp fixes today's date so the dated heading can be predicted. It writes two teams
 * (Smith on team 1, Jones on team 2 with no figures) and types the keys that reach the menu. Each
 * test then picks an item and answers its question, and the tests check both the printout and
 * which menu is left on screen.
 */
#include <gtest/gtest.h>

#include "model/store/league_files.h"
#include "model/reports/statistical_report.h"
#include "model/reports/team_summary.h"
#include "model/reports/teams_coaches.h"
#include "host/printer.h"
#include "base/program_state.h"
#include "support/league_fixture.h"
#include "support/printed_report.h"

namespace {



class ReportsMenuFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixes the session date so the Teams and Coaches heading, which prints the date, can be
    // compared exactly.
    s.term.SetToday({2026, 12, 5});
    s.dir.Write("hitbook.cfg", "C\r\n");
    WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}, {"Bears", ""}}, {smith, jones});
    s.term.Type(" 1C5");
  }
  std::string Printed() { return s.dir.Read("printer.out"); }
  // A player's report line is his stat line indented by two spaces.
  std::string Line(const FixturePlayer& p) { return L("  " + FixtureStatLine(p)); }
  FixturePlayer smith{"Smith", "John", 1, {3, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}};
  FixturePlayer jones{"Jones", "Al", 2, {}};
  Session s;
};

TEST_F(ReportsMenuFlow, AllPlayersGoToThePrinter) {
  // Item 1 with Y prints every player in order of entry between a heading with an empty caption
  // and the closing lines.
  s.term.Type("1Y");
  s.Run();
  EXPECT_EQ(Printed(), Heading("", 1) + Line(smith) + Line(jones) + Close());
  EXPECT_TRUE(ScreenHas("Printed Reports"));
  // Once printing is done, row 21 names where the report went.
  EXPECT_NE(Row(21).find("Last report sent to "), std::string::npos) << Screen();
  EXPECT_NE(Row(21).find("printer.out"), std::string::npos) << Screen();
}

TEST_F(ReportsMenuFlow, OneTeamFromItsPickList) {
  // Item 3 opens the team pick list; Down then Enter picks Bears, so only Jones is printed under
  // that team's caption.
  s.term.Type("3");
  s.term.Key(PcKey(KeyName::kDown));
  s.term.Type("\r");
  s.Run();
  EXPECT_EQ(Printed(), Heading("TEAM 2: Bears", 1) + Line(jones) + Close());
}

TEST_F(ReportsMenuFlow, EscInTheTeamListPrintsNothing) {
  // Esc in the pick list creates no printer file at all.
  s.term.Type("3\x1b");
  s.Run();
  EXPECT_FALSE(s.dir.Exists("printer.out"));
  EXPECT_TRUE(ScreenHas("Printed Reports"));
}

TEST_F(ReportsMenuFlow, TeamSummaryOnScreenThenPrinted) {
  // Team 1's average is Smith's 1 hit in 3 at bats, shown as .333; team 2 has no figures.
  s.term.Type("4");
  s.term.Do([] {
    EXPECT_TRUE(ScreenHas("TEAM SUMMARY - City League"));
    EXPECT_EQ(TextAt(7, 2, 10), " 1   .333 ");
    EXPECT_EQ(TextAt(8, 2, 3), " 2 ");
  });
  s.term.Type("Y");
  s.Run();
  // The printout begins with three blank-line blocks and then two centred captions; the prefix
  // length adds those sizes together.
  std::string printed = Printed();
  EXPECT_EQ(printed.substr(0, 9 + C("City League").size() + C("TEAM SUMMARY").size()),
            L(" ") + L(" ") + L(" ") + C("City League") + C("TEAM SUMMARY"));
  EXPECT_NE(printed.find(L("  1   .333  .333  .333    3    1    1    1   0   0   0   0    0    0    0   0 ")),
            std::string::npos);
  EXPECT_NE(printed.find(L("  2   .000  .000  .000    0    0    0    0   0   0   0   0    0    0    0   0 ")),
            std::string::npos);
  EXPECT_NE(printed.find(L(std::string(29, ' ') + " 2. Bears")), std::string::npos);
  // Every team summary printout ends with the program name, a rule and a form feed.
  const std::string tail = L(" Baseball Hitbook") + L(" " + kRule) + "\f";
  ASSERT_GE(printed.size(), tail.size());
  EXPECT_EQ(printed.substr(printed.size() - tail.size()), tail);
}

TEST_F(ReportsMenuFlow, TeamsAndCoachesEndsAtTheMainMenu) {
  // Y prints the whole page and leaves at the Main Menu, not at the reports menu.
  s.term.Type("5Y");
  s.Run();
  std::string expected = L(" ") + L(" ") + L(" ") + L(" ") + L(" ") + L(" ") + C("City League") +
                         C("Teams and Coaches") + C("12-05-2026") + L(" ") + L("") + L("  " + kRule) +
                         L("      Team                             Coach") + L("  " + kRule) + L("") +
                         L("   1. Tigers" + std::string(27, ' ') + "Jones") + L(" ") + L("   2. Bears") + L(" ") + "\f";
  EXPECT_EQ(Printed(), expected);
  EXPECT_TRUE(ScreenHas("Main Menu"));
  EXPECT_NE(Row(21).find("Last report sent to "), std::string::npos) << Screen();  // the main menu says where it went
}

// A printer file in a missing folder is a printer that is not ready: the
// user is asked, and No prints nothing and goes on.
TEST_F(ReportsMenuFlow, APrinterInAMissingFolderAsksAndGoesOn) {
  // The printer file's folder does not exist, so printing asks to try again. N gives up without
  // printing, and row 21 then names no destination.
  PrinterSetDestination(s.dir.File("no-such-dir/printer.out"));
  s.term.Type("1Y");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("Printer not Ready: No such folder. Try Again? (Y/N)")) << Screen(); });
  s.term.Type("N");
  s.Run();
  EXPECT_TRUE(ScreenHas("Printed Reports"));
  EXPECT_EQ(Row(21).find("Last report sent"), std::string::npos);
}

TEST(ReportsNoTeams, OneTeamSaysSoAndReturns) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  WriteLeague(s.dir, "CITY", "City League", {}, {});
  // Item 3 with no teams shows a message instead of a pick list, and a key goes back to the
  // reports menu.
  s.term.Type(" 1C53");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("This league has no teams.")); });
  s.term.Type(" ");
  s.Run();
  EXPECT_TRUE(ScreenHas("Printed Reports"));
}

TEST(ReportsNoTeams, TeamSummaryShowsAnEmptyWindow) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  WriteLeague(s.dir, "CITY", "City League", {}, {});
  // Item 4 with no teams still opens its window and asks about a printout.
  s.term.Type(" 1C54");
  s.Run();
  EXPECT_TRUE(ScreenHas("Do You Want a Printout? (Y/N)"));
}

}  // namespace
