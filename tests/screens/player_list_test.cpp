/*
 * Tests the player list reached from main menu item 2: its header, its stat lines and marker, the
 * action window, and deletion marks, which are written to the file only when the list is left.
 * SetUp loads the league and presses Home so every test starts on the first player. The original
 * member initializer writes the same league before SetUp runs, so DatDifferences compares against
 * the bytes the session starts with. Each deletion shows up as exactly one changed byte.
 */
#include <gtest/gtest.h>

#include "model/store/league_files.h"
#include "base/program_state.h"
#include "support/league_fixture.h"

namespace {

const std::string kDown = PcKey(KeyName::kDown), kEnd = PcKey(KeyName::kEnd);

class PlayerList : public ::testing::Test {
 protected:
  void SetUp() override {
    s.dir.Write("hitbook.cfg", "C\r\n");
    WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}, {"Bears", "Smith"}}, players);
    s.term.Type(" 1C");  // load the league
    s.term.Type("2");    // View/Update Stats
    // The list shares its selection with the league list, which left it on
    // entry 2: Home starts every test on the first player.
    s.term.Key(PcKey(KeyName::kHome));
  }
  // Counts the byte positions where the data file now differs from original, indexed over the
  // current file's length.
  int DatDifferences() {
    std::string now = s.dir.Read("CITY.dat");
    int d = 0;
    for (size_t i = 0; i < now.size(); ++i) d += now[i] != original[i];
    return d;
  }
  std::vector<FixturePlayer> players = {
      {"Adams", "Al", 1, {10, 2, 3, 4, 1, 0, 0, 2, 1, 2, 0, 1}},
      {"Baker", "Bo", 2, {8, 1, 2, 2, 0, 0, 0, 1, 0, 3, 1, 0}},
      {"Clark", "Cy", 1, {4, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0}},
      {"Davis", "Di", 2, {}},
      {"Evans", "Ed", 1, {}},
  };
  Session s;
  std::string original = [this] {
    WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}, {"Bears", "Smith"}}, players);
    return s.dir.Read("CITY.dat");
  }();
};

TEST_F(PlayerList, RowsAreTheStatLinesUnderTheHeader) {
  s.Run();
  EXPECT_NE(Row(2).find("Statistics for City League"), std::string::npos);
  EXPECT_NE(Row(22).find("Stats are sorted by Order of Entry"), std::string::npos);
  EXPECT_EQ(TextAt(4, 2, 77), " PLAYER       TM    BA   SLG   OBP  AB   R   H  TB 2B 3B HR RBI  BB  SO SB  E");
  // Rows 6 to 10 hold the five players in order of entry, from column 3.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TextAt(6 + i, 3, 76), FixtureStatLine(players[static_cast<size_t>(i)]));
  EXPECT_EQ(TextAt(6, 2, 1), "\xAF");  // the current player's marker
}

TEST_F(PlayerList, ActionWindowIsTitledWithThePlayer) {
  // Moving down to the second player titles the window with his first initial and last name.
  s.term.Key(kDown);
  s.term.Type("\r");
  s.Run();
  EXPECT_TRUE(ScreenHas("PLAYER: B. Baker"));
  EXPECT_TRUE(ScreenHas("1. Enter Game Stats"));
  EXPECT_TRUE(ScreenHas("6. Main Menu"));
}

TEST_F(PlayerList, LeavingWithoutADeletionTouchesNoFile) {
  // Enter opens the action window and 6 goes to the Main Menu; with nothing marked, the file is
  // not written.
  s.term.Type("\r6");
  s.Run();
  EXPECT_TRUE(ScreenHas("Main Menu"));
  EXPECT_EQ(DatDifferences(), 0);
}

TEST_F(PlayerList, DeletedPlayerIsShownMarkedUntilTheListIsLeft) {
  // 4 and Y mark Adams: the first letter of his row becomes a star, but the file stays as it was
  // while the list is still open.
  s.term.Type("\r4Y");
  s.Run();
  EXPECT_EQ(TextAt(6, 3, 5), "*dams");
  EXPECT_EQ(DatDifferences(), 0);
}

TEST_F(PlayerList, DeletingOneChangesExactlyOneByteOnLeaving) {
  // Leaving with Esc writes the mark: one byte, the star at the start of record 1, and the count
  // drops to 4.
  s.term.Type("\r4Y\x1b");
  s.Run();
  EXPECT_EQ(DatDifferences(), 1);
  EXPECT_EQ(s.dir.Read("CITY.dat")[0], '*');
  EXPECT_TRUE(ScreenHas("Players: 4. Teams: 2"));
  // The last entry took the freed place.
  EXPECT_EQ(CurrentLeague().playerLines[0].substr(0, 5), "Evans");
}

// Marks records 1, 3 and 5. On leaving, Davis (the last live entry) moves into the first freed
// place and Baker stays in the second, which leaves two players.
TEST_F(PlayerList, ThreeMarksMoveTheLastEntriesIntoTheFreedPlaces) {
  s.term.Type("\r4Y");                 // Adams
  s.term.Key(kDown);
  s.term.Key(kDown);
  s.term.Type("\r4Y");                 // Clark
  s.term.Key(kEnd);
  s.term.Type("\r4Y");                 // Evans, the last entry
  s.term.Type("\r6");
  s.Run();
  EXPECT_EQ(DatDifferences(), 3);
  ASSERT_EQ(PlayerCount(), 2);
  EXPECT_EQ(CurrentLeague().playerLines[0].substr(0, 5), "Davis");
  EXPECT_EQ(CurrentLeague().playerLines[1].substr(0, 5), "Baker");
  std::string dat = s.dir.Read("CITY.dat");
  for (int r : {0, 2, 4}) EXPECT_EQ(dat[static_cast<size_t>(r * kPlayerRecordLength)], '*');
}

TEST_F(PlayerList, NoAnswersNoDeletion) {
  s.term.Type("\r4N\x1b");
  s.Run();
  EXPECT_EQ(DatDifferences(), 0);
  EXPECT_EQ(PlayerCount(), 5);
}

TEST_F(PlayerList, EscInTheActionWindowLeavesLikeMainMenu) {
  // Enter reopens the action window after the mark, and Esc there leaves and writes the mark just
  // as item 6 would.
  s.term.Type("\r4Y\r\x1b");
  s.Run();
  EXPECT_EQ(DatDifferences(), 1);
  EXPECT_TRUE(ScreenHas("Main Menu"));
}

TEST_F(PlayerList, ReturnToListReopensOnThePlayerPickedLast) {
  // Picks Baker, then item 5 returns to the list with the marker on his row 7 and currentPlayer
  // set to 2.
  s.term.Key(kDown);
  s.term.Type("\r5");
  s.Run();
  EXPECT_EQ(TextAt(7, 2, 1), "\xAF");
  EXPECT_EQ(State().currentPlayer, 2);
}

TEST(PlayerListEmpty, ALeagueWithoutPlayersSaysSoAndReturns) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}}, {});
  s.term.Type(" 1C2");
  s.Run();
  EXPECT_TRUE(ScreenHas("No players in this league"));
}

TEST(PlayerListEmpty, AKeyGoesBackToTheMainMenu) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}}, {});
  // The trailing space answers the message and returns; Run reports -1 with the main menu shown.
  s.term.Type(" 1C2 ");
  RunResult r = s.Run();
  EXPECT_EQ(r.exitCode, -1);
  EXPECT_TRUE(ScreenHas("Main Menu"));
}

}  // namespace
