/*
 * Tests the SYSTEM SETUP window, reached from the main menu by item 7: changing the data drive to
 * the same, a mapped or an unavailable drive, writing the monitor type to hitbook.cfg and offering
 * it again, how the configuration's first line decides colour, an empty configuration stopping the
 * program, and starting a new season. Most tests queue keys on a Session and inspect the screen,
 * the program state and the files after Run.
 */
#include <gtest/gtest.h>

#include "host/dos.h"
#include "base/program_state.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

class Setup : public ::testing::Test {
 protected:
  void SetUp() override {
    s.dir.Write("hitbook.cfg", "C\r\n");
    s.term.Type(" 7");  // past the title, then the setup window
  }
  Session s;
};

TEST_F(Setup, WindowListsItsThreeChoices) {
  s.Run();
  EXPECT_TRUE(ScreenHas("SYSTEM SETUP"));
  EXPECT_TRUE(ScreenHas("Change Data Drive"));
  EXPECT_TRUE(ScreenHas("Set Monitor Type"));
}

TEST_F(Setup, EscReturnsToTheMainMenu) {
  s.term.Type("\x1b");
  s.Run();
  EXPECT_TRUE(ScreenHas("Data Drive is C:"));
  EXPECT_FALSE(ScreenHas("SYSTEM SETUP"));
}

TEST_F(Setup, SameDriveKeepsTheLoadedLeague) {
  State().leagueLoaded = true;
  CurrentLeague().name = "Kept";
  // Choosing the same drive C keeps the loaded league and its name on the menu.
  s.term.Type("C\r");
  s.Run();
  EXPECT_TRUE(ScreenHas("Current File: KEPT (Drive C)"));
}

TEST_F(Setup, MappedDriveIsProbedAndBecomesTheDataDrive) {
  TempDir d;
  State().drives.Map('D', d.path());
  s.term.Type("C");  // hot key of "Change Data Drive"
  s.term.Type("d\r");
  // The league is marked loaded after the keys are queued but before Run, so moving to D must drop
  // it.
  State().leagueLoaded = true;
  s.Run();
  EXPECT_TRUE(ScreenHas("No League Selected. Data Drive is D:")) << Screen();
  EXPECT_TRUE(d.List().empty());  // the probe file is gone
}

TEST_F(Setup, UnavailableDriveAsks) {
  // A lower-case q is shown as drive Q.
  s.term.Type("Cq\r");
  s.Run();
  EXPECT_TRUE(ScreenHas("Drive Q is not Available. Try Again? (Y/N)")) << Screen();
  EXPECT_FALSE(ScreenHas("HITBOOK_DRIVE_Q")) << "the question keeps its own words";
}

// No goes back to the main menu, Yes to the setup window; the drive stays.
TEST(SetupFlow, AnUnavailableDriveKeepsTheDriveWhateverTheAnswer) {
  // Whether the answer is N or Y, the explanation naming HITBOOK_DRIVE_Q is shown and the data
  // drive stays C.
  for (auto [answer, shown] : {std::pair{"N", "No League Selected. Data Drive is C:"}, {"Y", "SYSTEM SETUP"}}) {
    Session s;
    s.dir.Write("hitbook.cfg", "C\r\n");
    s.term.Type(std::string(" 7Cq\r") + answer);
    s.Run();
    EXPECT_TRUE(ScreenHas(shown)) << answer;
    EXPECT_TRUE(ScreenHas("Drive Q is a folder named by HITBOOK_DRIVE_Q in the environment.")) << answer << Screen();
    EXPECT_EQ(State().dataDrive, 'C');
  }
}

TEST(SetupFlow, MonitorTypeIsWrittenAndOfferedAgainAsDefault) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  // The first pass answers m, stored as "M\r\n"; the second, 7 S, opens the question again with M
  // as its default.
  s.term.Type(" 7Sm\r");
  s.term.Type("7S");
  s.Run();
  EXPECT_EQ(s.dir.Read("hitbook.cfg"), "M\r\n");
  EXPECT_FALSE(State().colorDisplay);
  EXPECT_EQ(State().backColor, 0);
  EXPECT_TRUE(ScreenHas("Do You Have a (C)olor or Monochrome Monitor? (C/M) M"));
}

TEST(SetupFlow, EscOnTheFirstMonitorQuestionWritesAnEmptyLine) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  // Esc on the question writes just an empty line, which the colour test below reads as not
  // colour.
  s.term.Type(" 7S\x1b");
  s.Run();
  EXPECT_EQ(s.dir.Read("hitbook.cfg"), "\r\n");
  EXPECT_FALSE(State().colorDisplay);
}

TEST(Configuration, OnlyAnUpperCaseCMeansColour) {
  // Only a first line of exactly "C" means colour: lower case, extra letters or an empty line all
  // give monochrome.
  for (auto [text, colour] : {std::pair{"C\r\n", true}, {"c\r\n", false}, {"CM\r\n", false}, {"\r\n", false}}) {
    ResetEverything();
    Session s;
    s.dir.Write("hitbook.cfg", text);
    s.Run();
    EXPECT_EQ(State().colorDisplay, colour) << text;
  }
}

TEST(Configuration, AnEmptyFileStopsTheProgramWithAMessage) {
  Session s;
  s.dir.Write("hitbook.cfg", "");
  // Run(1) expects the program to stop with code 1.
  RunResult r = s.Run(1);
  EXPECT_NE(r.farewell.find("hitbook.cfg is empty or damaged: delete it and start again to be asked for the "
                            "display type (error 62)"),
            std::string::npos)
      << r.farewell;
  // The whole advice is on screen, above the file's name on the last row.
  auto Row = [](int r) {
    std::string t = ::Row(r);
    return t.substr(0, t.find_last_not_of(' ') + 1);
  };
  // The advice wraps at a word boundary across rows 23 and 24, with the file's name alone on row
  // 25.
  EXPECT_EQ(Row(23), " The program has to stop: hitbook.cfg is empty or damaged: delete it and start");
  EXPECT_EQ(Row(24), " again to be asked for the display type (error 62)");
  EXPECT_EQ(Row(25), " File: hitbook.cfg");
}

}  // namespace

namespace {

// The new season is asked about first; No leaves every file as it was.
TEST(SetupNewSeason, AskedFirstThenTheSeasonIsKeptAndTheNextStartsAtNought) {
  // Each answer starts from a fresh session and the three-player league written by WriteSmallCity.
  for (const char* answer : {"N", "Y"}) {
    Session s;
    s.dir.Write("hitbook.cfg", "C\r\n");
    WriteSmallCity(s.dir);
    const std::string dat = s.dir.Read("CITY.dat");
    LoadCurrent("CITY");
    s.term.Type(" 7N");
    s.term.Type(answer);
    s.Run();
    if (std::string(answer) == "N") {
      EXPECT_FALSE(s.dir.Exists("CITY.seasons")) << answer;
      EXPECT_EQ(s.dir.Read("CITY.dat"), dat);
      continue;
    }
    // With Y, one season folder holds the old CITY.dat unchanged, the current CITY.dat differs
    // from it, and all three players stay in the league.
    EXPECT_TRUE(ScreenHas("is kept in CITY.seasons; the new one starts at nought.")) << Screen();
    EXPECT_EQ(CurrentLeague().PlayerCount(), 3);
    EXPECT_NE(s.dir.Read("CITY.dat"), dat);
    std::vector<std::string> seasons = DosFolders(s.dir.File("CITY.seasons"));
    ASSERT_EQ(seasons.size(), 1u);
    EXPECT_EQ(s.dir.Read("CITY.seasons/" + seasons[0] + "/CITY.dat"), dat);
    EXPECT_TRUE(ScreenHas("Players: 3"));
  }
}

}  // namespace
