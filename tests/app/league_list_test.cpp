/*
 * Drives the Load or Create League window through keys queued on a Session and checks the rows it
 * draws, the league it loads, and its handling of an empty drive, an empty name file, a name file
 * removed while the list is shown, more than 99 leagues, over-long names and a closed season. The
 * LeagueList fixture writes a colour configuration and queues the keys that reach the window, so
 * each test adds league files and further keys before calling Run. ListRow reads a fixed 31-column
 * slice of the screen, so expected rows are padded to that width.
 */
#include <gtest/gtest.h>

#include "app/current_league.h"
#include "model/store/league_files.h"
#include "model/seasons/seasons.h"
#include "base/program_state.h"
#include "support/league_fixture.h"

namespace {

const std::string kDown = PcKey(KeyName::kDown);

class LeagueList : public ::testing::Test {
 protected:
  void SetUp() override {
    s.dir.Write("hitbook.cfg", "C\r\n");
    // Keys queue in order, so keys each test types later are read after these.
    s.term.Type(" 1");  // past the title, then "Load or Create League"
  }
  Session s;
};

// The text of list row r in the league window (under its title line, after the mark column).
std::string ListRow(int r) { return TextAt(9 + r, 46, 31); }

TEST_F(LeagueList, NoLeagueOnTheDriveOffersToCreateOne) {
  s.Run();
  EXPECT_TRUE(ScreenHas("No League Files on Drive C. Create New League? (Y/N)"));
}

TEST_F(LeagueList, OneLeagueGivesTwoEntries) {
  WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}}, {});
  s.Run();
  EXPECT_TRUE(ScreenHas("Load or Create a League File"));
  // Row 1 is the create entry; below it each league shows its base name in an eight-column field,
  // a blank, then its name; row 3 is blank because there is only one league.
  EXPECT_EQ(ListRow(1), "-------- CREATE NEW LEAGUE     ");
  EXPECT_EQ(ListRow(2), "CITY     City League           ");
  EXPECT_EQ(ListRow(3), std::string(31, ' '));
}

TEST_F(LeagueList, EightCharacterNamesAreFollowedByOneBlankAndLongNamesCut) {
  WriteLeague(s.dir, "ABCDEFGH", std::string(40, 'L'), {}, {});
  s.Run();
  // Worked width: 8 name characters, 1 blank, the 40-character name cut to 21, and a final blank
  // make the 31 columns.
  EXPECT_EQ(ListRow(2), "ABCDEFGH " + std::string(21, 'L') + " ");
}

TEST_F(LeagueList, EscReturnsWithoutChangingTheLoadedLeague) {
  WriteLeague(s.dir, "CITY", "City League", {}, {});
  s.term.Type("\x1b");
  s.Run();
  EXPECT_TRUE(ScreenHas("No League Selected. Data Drive is C:"));
}

TEST_F(LeagueList, EnterLoadsTheLeagueAndTheMenuShowsIt) {
  WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}, {"Bears", ""}},
              {{"Smith", "John", 1, {}}, {"Jones", "Al", 2, {}}});
  s.term.Type("C");  // the first letter of the league's line loads it
  s.Run();
  // The menu shows the league's name in upper case, and the counts come from the two teams and two
  // players written.
  EXPECT_TRUE(ScreenHas("Current File: CITY LEAGUE (Drive C)")) << Screen();
  EXPECT_TRUE(ScreenHas("Players: 2. Teams: 2"));
  EXPECT_TRUE(ScreenHas("Sorted by Order of Entry"));
  EXPECT_EQ(CurrentLeague().fileName, "CITY");
}

TEST_F(LeagueList, MinusChoosesCreateAndAsksFirst) {
  WriteLeague(s.dir, "CITY", "City League", {}, {});
  s.term.Type("-");
  s.Run();
  EXPECT_TRUE(ScreenHas("Create a New League? (Y/N)"));
}

TEST_F(LeagueList, MoreThanNinetyNineLeaguesListTheFirstNinetyNine) {
  // 105 name files, L000 to L104, are enough to be listed; End moves to the last of the 99 entries
  // kept, L098, the 99th in order.
  for (int i = 0; i < 105; ++i) {
    char name[8];
    // "L%03d" gives four characters plus the terminator, within the eight-byte buffer.
    std::snprintf(name, sizeof name, "L%03d", i);
    s.dir.Write(std::string(name) + ".nam", "League\r\n");
  }
  s.term.Key(PcKey(KeyName::kEnd));  // End
  s.term.Type("\r");
  s.Run();
  EXPECT_EQ(CurrentLeague().fileName, "L098");
}

TEST_F(LeagueList, AnEmptyNameFileStillListsTheOthers) {
  WriteLeague(s.dir, "CITY", "City League", {}, {});
  s.dir.Write("EMPTY.nam", "");
  s.Run();
  EXPECT_EQ(ListRow(2), "CITY     City League           ");
  // A league whose name file is empty is listed with a blank name field rather than dropping the
  // row or the rows after it.
  EXPECT_EQ(ListRow(3), "EMPTY                          ");
}

TEST_F(LeagueList, ANameFileRemovedAfterTheListWasBuiltStopsTheProgram) {
  WriteLeague(s.dir, "CITY", "City League", {}, {});
  // Do runs once the list is drawn, so the file vanishes between building the list and loading
  // from it.
  s.term.Do([&] { std::remove(s.dir.File("CITY.nam").c_str()); });
  s.term.Type("C");
  // The farewell must name both the error and CITY.nam, and the message also stays on the screen.
  RunResult r = s.Run(1);
  EXPECT_NE(r.farewell.find("File not found"), std::string::npos);
  EXPECT_NE(r.farewell.find("CITY.nam"), std::string::npos);
  EXPECT_TRUE(ScreenHas("File not found"));
}

}  // namespace

namespace {

// Found by fuzzing: names longer than the forms allow came from the files
// straight into message windows that could not hold them.
TEST(LongNamesFromFiles, LoadingMessageAndTeamPrintoutFitTheScreen) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  // The 70-character league name and 37-character team name are longer than the forms allow;
  // loading with L and then the printout must both keep the program running, which Run reports as
  // exit code -1.
  WriteLeague(s.dir, "LONG", std::string(70, 'N'), {{std::string(37, 'T'), "Coach"}}, {{"Smith", "John", 1, {}}});
  s.term.Type(" 1L");
  s.term.Type("53\r");
  RunResult r = s.Run();
  EXPECT_EQ(r.exitCode, -1) << r.farewell;
  // The team printout still carries the full 37-character team name after "TEAM 1: ".
  EXPECT_NE(s.dir.Read("printer.out").find("TEAM 1: " + std::string(37, 'T')), std::string::npos);
}

}  // namespace

namespace {

// A closed season is a line of its own under its league; loaded, it is
// read and printed, and what would change it says so and changes nothing.
TEST(LeagueListSeasons, AClosedSeasonIsListedLoadedAndNeverChanged) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}}, {{"Smith", "John", 1, {4, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0}}});
  // The league is loaded and its season started directly, then reset and marked unloaded so that
  // the session begins with no league selected and builds its list afresh.
  LoadCurrent("CITY");
  ASSERT_TRUE(StartNewSeason(CurrentLeague(), "2025").result.ok());
  ResetCurrentLeague();
  State().leagueLoaded = false;
  const std::string kept = s.dir.Read("CITY.seasons/2025/CITY.nam") + s.dir.Read("CITY.seasons/2025/CITY.tms") +
                           s.dir.Read("CITY.seasons/2025/CITY.dat");
  s.term.Type(" 1");
  s.term.Key(PcKey(KeyName::kDown));
  s.term.Key(PcKey(KeyName::kDown));
  s.term.Type("\r");
  s.Run();
  // Row 3, two Downs past create, is the closed season listed under its league.
  EXPECT_EQ(ListRow(3), "CITY     Season 2025 (closed)  ");
  EXPECT_TRUE(ScreenHas("Closed season 2025: read and print only. Hit any key.")) << Screen();
  EXPECT_EQ(CurrentLeague().home.closedSeason, "2025");
  // A space dismisses the closed-season message, then item 6 tries a change that must be refused
  // with every season file left byte for byte and the one player still loaded.
  s.term.Type(" 6");
  s.Run();
  EXPECT_TRUE(ScreenHas("Season 2025 is closed. Hit any key.")) << Screen();
  EXPECT_EQ(s.dir.Read("CITY.seasons/2025/CITY.nam") + s.dir.Read("CITY.seasons/2025/CITY.tms") +
                s.dir.Read("CITY.seasons/2025/CITY.dat"),
            kept);
  EXPECT_EQ(CurrentLeague().PlayerCount(), 1);
}

}  // namespace
