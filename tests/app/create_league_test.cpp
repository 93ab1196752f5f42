/*
 * Drives whole runs of the program through a scripted terminal. Each test queues keystrokes, plus
 * screen checks that Do runs at that point, and Run plays them before the files and state are
 * examined. Creating covers building a new league and its first player, along with each way of
 * backing out. LeagueInfo loads a three-team league and edits its name, teams and coaches.
 */
#include <gtest/gtest.h>

#include "model/store/league_files.h"
#include "base/program_state.h"
#include "support/league_fixture.h"

namespace {

class Creating : public ::testing::Test {
 protected:
  // The config holds drive C, matching the "(Drive C)" the tests expect on screen.
  void SetUp() override { s.dir.Write("hitbook.cfg", "C\r\n"); }
  Session s;
};

TEST_F(Creating, ALeagueFromNothingWithItsFirstPlayer) {
  s.term.Type(" 1Y");                    // no league on the drive: create one
  s.term.Do([] { EXPECT_TRUE(ScreenHas("To Create a League, you must enter a")); });
  s.term.Type("Y");                      // continue
  s.term.Type("valley\r");               // file name
  s.term.Type("valley league\r");        // league name
  s.term.Type("tigers\rjones\rbears\x1b");
  s.term.Type("Y");                      // information correct
  s.term.Do([] { EXPECT_TRUE(ScreenHas("You must now enter at least one player. Continue? (Y/N)")); });
  s.term.Type("Y");
  s.term.Type("smith\rjohn\r\x1bY");     // the first player, team 1
  s.term.Type("N");                      // no other player
  RunResult r = s.Run();
  // The run is expected to end with -1, not the 1 that a fatal error stop returns.
  EXPECT_EQ(r.exitCode, -1);
  // The lower-case file name and league name typed in come back in capitals, and the league gets
  // .nam, .tms and .dat files.
  EXPECT_EQ(s.dir.Read("VALLEY.nam"), "VALLEY LEAGUE\r\n");
  EXPECT_EQ(s.dir.Read("VALLEY.tms"), FixtureTeams({{"TIGERS", "JONES"}, {"BEARS", ""}}));
  FixturePlayer p{"SMITH", "JOHN", 1, {}};
  EXPECT_EQ(s.dir.Read("VALLEY.dat"), FixturePlayerRecord(p));
  EXPECT_TRUE(ScreenHas("Current File: VALLEY LEAGUE (Drive C)"));
  EXPECT_TRUE(ScreenHas("Players: 1. Teams: 2"));
}

TEST_F(Creating, AnAbandonedCreationLeavesTheLoadedLeagueAlone) {
  WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}}, {{"Smith", "John", 1, {}}});
  std::vector<std::string> before;
  // A snapshot of every file's name and contents, compared after the run to show that nothing was
  // written or removed.
  for (auto& n : s.dir.List()) before.push_back(n + ":" + s.dir.Read(n));
  s.term.Type(" 1C");                     // load CITY
  s.term.Type("1-Y");                     // back to the list, create, yes
  s.term.Type("Y");
  s.term.Type("new\r");
  s.term.Type("other name\rcats\x1b");
  s.term.Type("N");                       // not correct
  s.term.Type("N");                       // and not corrected: give up
  s.Run();
  EXPECT_TRUE(ScreenHas("Current File: CITY LEAGUE (Drive C)"));
  EXPECT_EQ(CurrentLeague().teamNames[1], "Tigers");
  std::vector<std::string> after;
  for (auto& n : s.dir.List()) after.push_back(n + ":" + s.dir.Read(n));
  EXPECT_EQ(after, before);
}

TEST_F(Creating, NoToTheFirstPlayerWritesNothing) {
  s.term.Type(" 1YY");
  s.term.Type("valley\rvalley league\rtigers\x1bY");
  s.term.Type("N");
  s.Run();
  // Answering No at the first-player question leaves no league files behind, not even the name and
  // team files whose contents were already typed.
  EXPECT_FALSE(s.dir.Exists("VALLEY.nam"));
  EXPECT_FALSE(s.dir.Exists("VALLEY.tms"));
  EXPECT_TRUE(ScreenHas("No League Selected"));
}

TEST_F(Creating, ANameInUseByAnyFileIsRefused) {
  s.dir.Write("CITY.nam", "City\r\n");
  s.dir.Write("VALLEY.dat", "");
  s.term.Type(" 1-YY");
  s.term.Type("valley\r");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("VALLEY already exists. Do you want to try again? (Y/N)")); });
  s.term.Type("N");
  s.Run();
  EXPECT_TRUE(ScreenHas("Main Menu"));
  // The existing VALLEY.dat blocks the name even though no VALLEY.nam exists, and it stays empty.
  EXPECT_EQ(s.dir.Read("VALLEY.dat"), "");
}

TEST_F(Creating, ATeamIsRequiredAndTheTypedValuesStay) {
  s.term.Type(" 1YY");
  s.term.Type("valley\rvalley league\x1b");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("You must enter a League Name and One Team. Continue? (Y/N)")); });
  s.term.Type("Y");
  // After the refusal, the form still shows the typed league name in capitals.
  s.term.Do([] { EXPECT_EQ(TextAt(2, 19, 13), "VALLEY LEAGUE"); });
  s.term.Type("\x1bN");
  s.Run();
  EXPECT_TRUE(ScreenHas("Main Menu"));
}

TEST_F(Creating, AnEmptyFileNameGivesUp) {
  s.term.Type(" 1YY\r");
  s.Run();
  EXPECT_TRUE(ScreenHas("No League Selected"));
}

class LeagueInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    s.dir.Write("hitbook.cfg", "C\r\n");
    WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}, {"Bears", "Smith"}, {"Lions", "Hall"}},
                {{"Smith", "John", 3, {}}});
    s.term.Type(" 1C6");
  }
  Session s;
};

TEST_F(LeagueInfo, ClearingTheLastTeamLowersTheTeamCount) {
  // Down to team 3's name (field 6) and empty it.
  for (int i = 0; i < 5; ++i) s.term.Key(PcKey(KeyName::kDown));
  s.term.Type(std::string(25, ' '));  // blanks over the whole name
  s.term.Type("\x1bY");
  s.Run();
  EXPECT_EQ(CurrentLeague().teamCount, 2);
  EXPECT_TRUE(ScreenHas("Players: 1. Teams: 2"));
  // Team 3 loses only its name: CITY.tms keeps a third entry with an empty name and the coach
  // Hall.
  EXPECT_EQ(s.dir.Read("CITY.tms"), FixtureTeams({{"Tigers", "Jones"}, {"Bears", "Smith"}, {"", "Hall"}}));
  EXPECT_EQ(s.dir.Read("CITY.nam"), "City League\r\n");
  EXPECT_EQ(CurrentLeague().playerLines[0].substr(13, 2), "03");  // players keep their team numbers
}

TEST_F(LeagueInfo, ABlankFirstTeamIsRefusedWithAMessage) {
  s.term.Key(PcKey(KeyName::kDown));
  s.term.Type(std::string(25, ' '));
  s.term.Type("\x1b");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("You Must Have a League Name and One Team. Hit Any Key.")); });
  s.term.Type(" ");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("LEAGUE NAME")); });
  s.term.Key(PcKey(KeyName::kDown));
  s.term.Type("cats\x1bY");
  s.Run();
  EXPECT_EQ(CurrentLeague().teamNames[1], "CATS");
  EXPECT_TRUE(ScreenHas("Main Menu"));
}

TEST_F(LeagueInfo, ACoachNameIsAsLongAsTheTeamFileKeeps) {
  s.term.Key(PcKey(KeyName::kDown));
  s.term.Key(PcKey(KeyName::kDown));  // team 1's coach
  s.term.Type(std::string(25, 'k'));
  // The 25 typed letters fill the field with one blank after them, reach the team file at offset
  // 37 as capitals, and stay in the loaded state.
  s.term.Do([] { EXPECT_EQ(TextAt(6, 42, 26), std::string(25, 'K') + " "); });
  s.term.Type("\x1bY");
  s.Run();
  EXPECT_EQ(s.dir.Read("CITY.tms").substr(37, 25), std::string(25, 'K'));
  EXPECT_EQ(CurrentLeague().coachNames[1], std::string(25, 'K'));
}

TEST_F(LeagueInfo, NoShowsTheFormAgainWithTheValuesAsTyped) {
  s.term.Type("town\x1bN");
  // After No, the form shows the edit as typed: "town" over the start of "City" reads "TOWN
  // League", and that is what the name file finally holds.
  s.term.Do([] { EXPECT_EQ(TextAt(2, 19, 11), "TOWN League"); });
  s.term.Type("\x1bY");
  s.Run();
  EXPECT_EQ(s.dir.Read("CITY.nam"), "TOWN League\r\n");
}

}  // namespace
