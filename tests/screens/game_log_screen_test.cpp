/*
 * Tests the game log screen, which lists one player's stored changes newest first, shows a chosen
 * entry whole and offers to undo it, along with the undo rules behind it. The fixture writes a
 * league and keeps the data file's bytes, so a test can check that an undo gives back exactly
 * those bytes. The first test calls GameLogScreen directly after storing two games with
 * StoreGames. The other tests type their way in from the main menu and read the log back with
 * ReadGameLog. Keys queued with Type or Key, and checks queued with Do, are used in order by
 * whatever screen runs next.
 */
#include <gtest/gtest.h>

#include "base/program_state.h"
#include "host/dos.h"
#include "kit/window.h"
#include "model/log/game_log.h"
#include "model/store/league_files.h"
#include "model/store/record_writes.h"
#include "model/batting/batting_line.h"
#include "screens/game_log_screen.h"
#include "support/league_fixture.h"

namespace {

class GameLogScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.dir.Write("hitbook.cfg", "C\r\n");
    WriteLeague(s.dir, "CITY", "City", {{"Tigers", "Jones"}, {"Bears", ""}}, players);
    // Taken right after the league is written and before any session runs: it is the baseline that
    // a full undo must reproduce byte for byte.
    original = s.dir.Read("CITY.dat");
  }
  // Returns r.why whether or not the undo worked; the tests expect it to be empty on success. The
  // league is replaced only on success, so a second call sees the log as the first call left it.
  static std::string Undo(League& league, long number) {
    WriteResult r = UndoEntry(league, number);
    if (r.ok()) league = r.league;
    return r.why;
  }
  std::vector<FixturePlayer> players = {{"SMITH", "JOHN", 1, {10, 0, 3, 4, 1, 0, 0, 0, 1, 0, 0, 0}},
                                        {"JONES", "AL", 2, {8, 1, 2, 2, 0, 0, 0, 1, 0, 3, 1, 0}},
                                        {"HALL", "ED", 1, {}}};
  Session s;
  std::string original;
};

// The screen opened on its own: the player's changes newest first, the
// newest shown whole and undone, the record as it was before it.
TEST_F(GameLogScreenTest, ListsNewestFirstShowsTheEntryWholeAndUndoesIt) {
  LoadCurrent("CITY");
  League& league = CurrentLeague();
  std::string afterFirst;
  // Stores two games for record 1 with H 1 and then H 2, each on its own day. afterFirst holds the
  // file as the first game left it, which is what undoing the second game must give back.
  for (int hits : {1, 2}) {
    WriteResult r = StoreGames(league, {HitsLine(1, 4, hits)}, "2026-05-0" + std::to_string(hits));
    ASSERT_TRUE(r.ok()) << r.why;
    league = r.league;
    if (hits == 1) afterFirst = s.dir.Read("CITY.dat");
  }
  INITWIND(1, 2, 8, 1, 1);
  s.term.Do([] {
    // The second game, being newest, is on row 7 with the selection mark; the first game is on the
    // row below it.
    EXPECT_NE(Row(7).find("»05-02-2026 game   AB 4 H 2 "), std::string::npos) << Screen();
    EXPECT_NE(Row(8).find(" 05-01-2026 game   AB 4 H 1 "), std::string::npos) << Screen();
  });
  s.term.Type("\r");
  s.term.Do([] {
    EXPECT_TRUE(ScreenHas("05-02-2026 game   entry 2 AB 4 R 0 H 2 2B 0 3B 0 HR 0 RBI 0 BB 0 SO 0")) << Screen();
    EXPECT_TRUE(ScreenHas("Undo This Entry? (Y/N)"));
  });
  s.term.Type("Y");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("Restored. Hit any key.")) << Screen(); });
  s.term.Type(" ");
  // Runs the screen for record 1 and uses up the keys and checks queued above.
  GameLogScreen(league, 1);
  // Only the second game is taken back, so the file matches its state after the first game.
  EXPECT_EQ(s.dir.Read("CITY.dat"), afterFirst);
  // Two games plus the undo entry: undoing appends to the log and removes nothing.
  EXPECT_EQ(ReadGameLog(league).entries.size(), 3u);
}

// The journeys: from the main menu, as the user goes.
TEST_F(GameLogScreenTest, AGameEnteredOnScreenIsLoggedAndUndoneToTheVeryBytes) {
  s.term.Type(" 1C2");
  s.term.Key(KeyName::kHome);
  s.term.Type("\r1" "4\r2\x1bYY");
  s.term.Type("\x1b");
  s.Run();
  ASSERT_NE(s.dir.Read("CITY.dat"), original);
  GameLog log = ReadGameLog(CurrentLeague());
  ASSERT_EQ(log.entries.size(), 1u);
  const LogEntry& e = log.entries[0];
  EXPECT_EQ(e.entry, 1);
  EXPECT_EQ(e.kind, LogKind::kGame);
  EXPECT_EQ(e.record, 1);
  EXPECT_EQ(e.player, "SMITH, JOHN");
  EXPECT_TRUE(e.applied);
  // Holds this game's figures (AB 4, H 2), not the player's season totals, which began at AB 10.
  EXPECT_EQ(e.counts, (std::vector<int>{4, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(DescribeChange(e), "AB 4 R 0 H 2 2B 0 3B 0 HR 0 RBI 0 BB 0 SO 0 SB 0 E 0");
  EXPECT_EQ(e.time.substr(0, 11), "2026-12-12T");
  // Undoing entry 1 restores the file exactly and puts the in-memory line back to the fixture's
  // stat line.
  EXPECT_EQ(Undo(CurrentLeague(), 1), "");
  EXPECT_EQ(s.dir.Read("CITY.dat"), original);
  EXPECT_EQ(CurrentLeague().playerLines[0].substr(0, 76), FixtureStatLine(players[0]));
  log = ReadGameLog(CurrentLeague());
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_TRUE(log.entries[0].undone);
  EXPECT_EQ(log.entries[1].kind, LogKind::kUndo);
  // A second undo of the same entry is refused, and so is an undo of the undo entry.
  EXPECT_EQ(Undo(CurrentLeague(), 1), "Entry 1 was undone already.");
  EXPECT_EQ(Undo(CurrentLeague(), 2), "Entry 2 is an undo; it cannot be undone.");
}

// In the full-screen program: item 7 of the player's window lists his
// changes, newest first, and undoes the newest one.
TEST_F(GameLogScreenTest, TheGameLogItemListsAndUndoesTheNewestChange) {
  s.term.Type(" 1C2");
  s.term.Key(KeyName::kHome);
  s.term.Type("\r1" "4\r2\x1bYY");  // a game: AB 4, H 2
  s.term.Key(KeyName::kHome);
  s.term.Type("\r");
  s.term.Do([] {
    EXPECT_TRUE(ScreenHas("1. Enter Game Stats")) << Screen();
    EXPECT_TRUE(ScreenHas("6. Main Menu"));
    EXPECT_TRUE(ScreenHas("7. Game Log"));
  });
  s.term.Type("7");
  s.term.Do([] {
    EXPECT_TRUE(ScreenHas("12-12-2026 game   AB 4 H 2 ")) << Screen();
  });
  s.term.Type("\r");
  s.term.Do([] {
    // Whole, wrapped between a caption and the next, never inside one.
    EXPECT_TRUE(ScreenHas("12-12-2026 game   entry 1 AB 4 R 0 H 2 2B 0 3B 0 HR 0 RBI 0 BB 0 SO 0     ")) << Screen();
    // The last figures wrap onto the next line.
    EXPECT_TRUE(ScreenHas("SB 0 E 0  "));
    EXPECT_TRUE(ScreenHas("Undo This Entry? (Y/N)"));
  });
  s.term.Type("Y");
  s.term.Do([&] {
    EXPECT_TRUE(ScreenHas(FixtureStatLine(players[0]))) << Screen();
    EXPECT_EQ(s.dir.Read("CITY.dat"), original);
  });
  s.term.Type(" ");
  s.term.Key(KeyName::kHome);
  // Reopens the log. With the game now undone, Enter gets the refusal message instead of the undo
  // question.
  s.term.Type("\r7\r");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("Only the newest change still standing can be undone.")) << Screen(); });
  s.term.Type(" \x1b");
  s.Run();
  // The refused attempt added nothing, so the log still has just the game and its undo.
  EXPECT_EQ(ReadGameLog(CurrentLeague()).entries.size(), 2u);
}

}  // namespace
