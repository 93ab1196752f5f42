/*
 * Screen tests for entering games, correcting totals and editing the roster. They drive the
 * program through a simulated terminal, then inspect the screen, the in-memory league and the
 * CITY.dat file. Keystrokes from Type and Key, and checks from Do, are given in order before
 * s.Run(). Each Do check therefore sees the screen at that point in the input. The Flows fixture
 * writes a three-team, two-player league, keeps its original bytes for "nothing stored" checks,
 * and queues the keys that load the league.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/league_files.h"
#include "base/program_state.h"
#include "model/stat_line.h"
#include "support/league_fixture.h"

namespace {

const std::string kHome = PcKey(KeyName::kHome);

class Flows : public ::testing::Test {
 protected:
  // "C" in the config presets a colour display, so no colour question is asked.
  void SetUp() override {
    s.dir.Write("hitbook.cfg", "C\r\n");
    WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}, {"Bears", "Smith"}, {"Lions", "Hall"}}, players);
    original = s.dir.Read("CITY.dat");
    // Space passes the opening screen, 1 opens the league menu, and C picks CITY.
    s.term.Type(" 1C");  // load the league
  }
  // Opens the stats list, goes Home and then Down n-1 times to player n, opens him, and picks an
  // action from the player menu: 1 enter a game, 2 change totals, 3 roster info, 4 delete.
  void OpenPlayer(int n, char action) {
    s.term.Type("2");
    s.term.Key(kHome);
    for (int i = 1; i < n; ++i) s.term.Key(PcKey(KeyName::kDown));
    s.term.Type("\r");
    s.term.Type(std::string(1, action));
  }
  // Player n is 1-based, so n=2 reads bytes kPlayerRecordLength to 2*kPlayerRecordLength of the
  // current file.
  std::string Record(int n) { return s.dir.Read("CITY.dat").substr(static_cast<size_t>((n - 1) * kPlayerRecordLength), kPlayerRecordLength); }
  // Each fixture player is last name, first name, team and a list of counts.
  std::vector<FixturePlayer> players = {
      {"Smith", "John", 1, {10, 0, 3, 4, 1, 0, 0, 0, 1, 0, 0, 0}},
      {"Jones", "Al", 2, {8, 1, 2, 2, 0, 0, 0, 1, 0, 3, 1, 0}},
  };
  Session s;
  // The file's bytes as written by SetUp, before any keys run.
  std::string original;
};

// Worked example: AB 4, H 2, 3B 1, SO 1 added to AB 10, H 3, 2B 1, TB 4, BB 1.
const char* kWorkedGame = "4\r2\r\r\r1\r\r\r\r1\x1b";

TEST_F(Flows, AGameIsAddedToTheTotalsOnScreenAndOnDisk) {
  OpenPlayer(1, '1');
  s.term.Type(kWorkedGame);
  s.term.Type("YY");
  s.Run();
  std::string line = CurrentLeague().playerLines[0];
  // AB 14 and H 5 give .357 (5/14). TB 8, from three singles, a double and a triple, gives .571
  // (8/14). H 5 plus BB 1 over AB 14 plus BB 1 gives .400.
  EXPECT_EQ(line.substr(0, 76), "Smith      J 01  .357  .571  .400  14   0   5   8  1  1  0   0   1   1  0  0");
  EXPECT_EQ(Record(1).substr(0, 76), line.substr(0, 76));
  // Bytes past column 76 keep their original contents; only the stat line changes.
  EXPECT_EQ(Record(1).substr(76), original.substr(76, kPlayerRecordLength - 76));
  EXPECT_EQ(TextAt(6, 3, 76), line.substr(0, 76));  // back on the list, updated
}

TEST_F(Flows, TheGameFormShowsTheTitleAndThePlayersLine) {
  OpenPlayer(1, '1');
  s.Run();
  EXPECT_EQ(TextAt(2, 25, 17), "ENTER GAME STATS ");
  EXPECT_EQ(TextAt(5, 3, 76), FixtureStatLine(players[0]));
  // Row 8 is the AT BATS field, which starts at 0 for a new game.
  EXPECT_EQ(TextAt(8, 17, 3), "  0");
}

TEST_F(Flows, AnInconsistentGameIsRefusedAndNothingStored) {
  OpenPlayer(1, '1');
  // Hits 2 and strikeouts 2 make 4 outs-or-hits in 3 at bats, which cannot be.
  s.term.Type("3\r2\r\r\r\r\r\r\r2\x1b");  // AB 3, H 2, SO 2
  s.term.Do([] {
    EXPECT_TRUE(ScreenHas("At Bats, Hits and Strikeouts Don't Agree."));
    EXPECT_TRUE(ScreenHas("Do You Want to Fix It? (Y/N)"));
  });
  // No to fixing abandons the game and returns to the list.
  s.term.Type("N");
  s.Run();
  EXPECT_TRUE(ScreenHas("Stats are sorted by"));
  EXPECT_EQ(s.dir.Read("CITY.dat"), original);
}

TEST_F(Flows, FixingKeepsTheTypedFigures) {
  OpenPlayer(1, '1');
  // After Y to fix, AB 4 (row 8) and 2B 3 (row 14) are still on the form.
  s.term.Type("4\r2\r\r3\x1b");  // 2B 3 > H 2
  s.term.Type("Y");
  s.Run();
  EXPECT_EQ(TextAt(8, 17, 3), "  4");
  EXPECT_EQ(TextAt(14, 14, 3), "  3");
}

TEST(FlowsFixing, HitsMessageThenFix) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  WriteLeague(s.dir, "CITY", "City", {{"T", "C"}}, {{"Smith", "John", 1, {}}});
  s.term.Type(" 1C2");
  s.term.Key(kHome);
  s.term.Type("\r1");
  s.term.Type("4\r2\r\r3\x1b");
  s.Run();
  // The same 2B 3 against H 2, on a league set up without the fixture.
  EXPECT_TRUE(ScreenHas("Total Hits can't be less than 2b + 3b+ HR."));
}

// The date is the form's last field: Up from AT BATS reaches it, and a user
// who never goes there stores the date of the last game.
TEST_F(Flows, AGameIsDatedAsTypedAndTheNextStartsAtThatDate) {
  const std::string up = PcKey(KeyName::kUp);
  OpenPlayer(1, '1');
  s.term.Type("4\r2");
  // From HITS, Up goes back to AT BATS and a second Up wraps to the date, the last field.
  s.term.Key(up);
  s.term.Key(up);
  s.term.Type("05142026\x1bYY");
  OpenPlayer(2, '1');
  // The second game form starts at the date the first game was stored with.
  s.term.Do([] { EXPECT_EQ(TextAt(20, 3, 21), "GAME DATE  05-14-2026"); });
  s.term.Type("3\r1\x1bYY");
  OpenPlayer(1, '1');
  s.term.Type("1");
  s.term.Key(up);
  s.term.Type("13452026\x1b");
  s.term.Do([] {
    EXPECT_TRUE(ScreenHas("The Game Date 13-45-2026 Is Not a Date (MM-DD-YYYY)."));
    EXPECT_TRUE(ScreenHas("Do You Want to Fix It? (Y/N)"));
  });
  // No to fixing stores nothing, so only the first two games reach the log.
  s.term.Type("N");
  s.Run();
  std::string log = s.dir.Read("CITY.log");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  // Different first and last positions mean the date appears in two entries: both games carry
  // 2026-05-14, the second without it being typed.
  EXPECT_NE(log.find("\"date\":\"2026-05-14\"}\n"), log.rfind("\"date\":\"2026-05-14\"}\n")) << log;
}

class GivingUp : public Flows, public ::testing::WithParamInterface<const char*> {};

// "No" to "Is This Information Correct?" then to fixing it, or "No" to the
// store question: back at the list with nothing stored anywhere.
TEST_P(GivingUp, StoresNothing) {
  OpenPlayer(1, '1');
  s.term.Type(kWorkedGame);
  // "NN" answers no to correct and no to fixing; "YN" answers yes to correct and no to storing.
  s.term.Type(GetParam());
  s.Run();
  EXPECT_EQ(s.dir.Read("CITY.dat"), original);
  EXPECT_EQ(CurrentLeague().playerLines[0].substr(0, 76), FixtureStatLine(players[0]));
  EXPECT_TRUE(ScreenHas("Stats are sorted by"));
}

INSTANTIATE_TEST_SUITE_P(Answers, GivingUp, ::testing::Values("NN", "YN"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(Flows, TheStoreQuestionNamesThePlayer) {
  OpenPlayer(1, '1');
  s.term.Type(kWorkedGame);
  s.term.Type("Y");
  s.Run();
  EXPECT_TRUE(ScreenHas("Store This Updated Data for J. Smith? (Y/N)"));
}

TEST_F(Flows, ACorrectionRecomputesTotalBases) {
  // Action 2 changes the totals rather than adding a game.
  OpenPlayer(2, '2');
  s.term.Type("Y");  // Change Totals for A. Jones?
  // The form shows the totals; change hits to 3 and home runs to 1.
  s.term.Type("\r3\r\r\r\r1\x1b");
  s.term.Type("YY");
  s.Run();
  StatCounts c = ReadStatCounts(CurrentLeague().playerLines[1]);
  EXPECT_EQ(c[kH], 3);
  EXPECT_EQ(c[kHR], 1);
  EXPECT_EQ(c[kTB], 6);  // two singles and a home run, whatever TB was
  EXPECT_EQ(c[kAB], 8);
  EXPECT_EQ(Record(2).substr(0, 76), CurrentLeague().playerLines[1].substr(0, 76));
}

TEST_F(Flows, CorrectedTotalsUpToTheWidestValueAreStored) {
  OpenPlayer(2, '2');
  s.term.Type("Y");
  // Six Enters pass AB through SB-before-RBI fields to reach RBI.
  s.term.Type("\r\r\r\r\r\r999\x1b");  // RBI field: 999 fills its three columns exactly
  s.term.Type("YY");
  s.Run();
  EXPECT_EQ(ReadStatCounts(CurrentLeague().playerLines[1])[kRBI], 999);
  // Columns 59 to 61 of the record hold RBI.
  EXPECT_EQ(Record(2).substr(59, 3), "999");
}

TEST_F(Flows, CorrectedTotalsThatWouldNotFitTheirColumnsAreRefused) {
  OpenPlayer(2, '2');
  s.term.Type("Y");
  s.term.Type("200150\r100\x1b");  // AB 200, H 150 (full fields move on), doubles 100: two columns hold 99
  s.term.Type("Y");
  // The width check comes after the correctness question; N gives up and leaves the file as it
  // was.
  s.term.Do([] { EXPECT_TRUE(ScreenHas("Doubles would be 100, more than 99 fits.")) << Screen(); });
  s.term.Type("N");
  s.Run();
  EXPECT_EQ(s.dir.Read("CITY.dat"), original);
}

TEST(Overflow, AGameThatWouldPassTheColumnsIsRefusedWithAMessage) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  WriteLeague(s.dir, "CITY", "City", {{"T", "C"}}, {{"Smith", "John", 1, {990, 0, 90, 90, 0, 0, 0, 0, 0, 0, 0, 0}}});
  std::string before = s.dir.Read("CITY.dat");
  s.term.Type(" 1C2");
  s.term.Key(kHome);
  s.term.Type("\r1");
  // 990 + 20 = 1010 needs four columns where AB has three.
  s.term.Type("20\x1b");  // AB 990 + 20
  s.term.Type("Y");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("At bats would be 1010, more than 999 fits.")) << Screen(); });
  s.term.Type("N");
  s.Run();
  EXPECT_TRUE(ScreenHas("Stats are sorted by"));
  EXPECT_EQ(s.dir.Read("CITY.dat"), before);
}

TEST_F(Flows, AddingAPlayerAppendsHisRecord) {
  s.term.Type("3");
  // The fields are last name, first name and team; Enter on the empty team field keeps team 1.
  s.term.Type("o'neil-smithson\rbob\r\x1b");  // team stays 1
  s.term.Type("YN");
  s.Run();
  ASSERT_EQ(PlayerCount(), 3);
  EXPECT_EQ(CurrentLeague().playerLines[2],
            "O'NEIL-SMI B 01  .000  .000  .000   0   0   0   0  0  0  0   0   0   0  0  0   003");
  std::string rec = Record(3);
  // The record keeps the full names, each padded to twenty columns.
  EXPECT_EQ(rec.substr(76, 40), "O'NEIL-SMITHSON     BOB                 ");
  // Team 1 is stored as two bytes, low byte first.
  EXPECT_EQ(rec.substr(116, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(rec.substr(118, 107), std::string(107, ' '));
  EXPECT_EQ(rec.substr(225), std::string(12, '\0'));
  EXPECT_TRUE(ScreenHas("Players: 3. Teams: 3"));
}

TEST_F(Flows, LettersOfThePcSetAreStoredInCapitals) {
  s.term.Type("3");
  s.term.Type("m\x81ller\rjos\x82\r\x1b");  // "müller", "josé" as the terminal hands them over
  s.term.Do([] { EXPECT_EQ(TextAt(7, 54, 6), "M\x9aLLER"); });
  s.term.Type("YN");
  s.Run();
  // The letters typed in the 0x80 range are shown and stored as their capitals in the PC set, both
  // in the 20-column record name and in the 10-column list name.
  EXPECT_EQ(Record(3).substr(76, 40), "M\x9aLLER              JOS\x90                ");
  EXPECT_EQ(CurrentLeague().playerLines[2].substr(0, 12), "M\x9aLLER     J");
}

TEST_F(Flows, QuestionsOnTheFormsLeaveNoFragmentOfTheHintLine) {
  const std::string hint = "Enter or arrows: next field    Esc: done";
  auto clean = [&](const char* question) {
    // Each question is on row 24, and rows 22 to 25 must hold no leftover pieces of the hint or
    // other prompts.
    EXPECT_NE(Row(24).find(question), std::string::npos) << Screen();
    for (int r = 22; r <= 25; ++r) {
      EXPECT_EQ(Row(r).find("En"), std::string::npos) << r << ": " << Row(r);
      EXPECT_EQ(Row(r).find("one"), std::string::npos) << r << ": " << Row(r);
      EXPECT_EQ(Row(r).find("WAIT"), std::string::npos) << r << ": " << Row(r);
      EXPECT_EQ(Row(r).find("Fields"), std::string::npos) << r << ": " << Row(r);
    }
    // The hint itself stays whole on row 21.
    EXPECT_NE(Row(21).find(hint), std::string::npos);
  };
  OpenPlayer(1, '1');
  s.term.Type("4\r2\x1b");
  s.term.Do([&] { clean("Is This Information Correct? (Y/N)"); });
  s.term.Type("Y");
  s.term.Do([&] { clean("Store This Updated Data for J. Smith? (Y/N)"); });
  // No to storing and Escape back to the menu, then 3 and Escape on an empty add form to bring up
  // the names question.
  s.term.Type("N\x1b" "3\x1b");
  s.term.Do([&] { clean("You must enter LAST name and FIRST name. Try again? (Y/N)"); });
  s.term.Type("N");
  s.Run();
}

TEST_F(Flows, RosterRules) {
  s.term.Type("3");
  s.term.Type("\x1b");  // empty names
  s.term.Do([] { EXPECT_TRUE(ScreenHas("You must enter LAST name and FIRST name. Try again? (Y/N)")); });
  s.term.Type("Ysmith\rjo\r4\x1b");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("Maximum team number is 3. Try again? (Y/N)")) << Screen(); });
  s.term.Type("Y");
  // After "Try again", the refused team 4 is replaced by 0 on the form.
  s.term.Do([] { EXPECT_EQ(TextAt(11, 48, 2), " 0"); });  // the team number was set to 0
  s.term.Type("\x1bYN");
  s.Run();
  // Team 0 passes the team-number rule and is stored as "00".
  EXPECT_EQ(CurrentLeague().playerLines.back().substr(13, 2), "00");  // team 0 is accepted
}

// A name already on the team is asked about: No adds nothing, Yes adds the namesake.
TEST_F(Flows, APlayerAlreadyOnTheTeamIsAskedAbout) {
  s.term.Type("3");
  // Enter on the team field keeps team 1, the same team as Smith, John.
  s.term.Type("smith\rjohn\r\x1bY");  // team 1, like Smith, John
  s.term.Do([] { EXPECT_TRUE(ScreenHas("Player Already on This Team. Add Anyway? (Y/N)")) << Screen(); });
  s.term.Type("NY");  // no; add another: yes
  // Y to correct, Y to "Add Anyway", N to adding another; this time the namesake is added, making
  // three players and three records.
  s.term.Type("smith\rjohn\r\x1bYYN");
  s.Run();
  EXPECT_EQ(PlayerCount(), 3);
  EXPECT_EQ(s.dir.Read("CITY.dat").size(), 3u * kPlayerRecordLength);
}

// A star in the first column would mark the player deleted in the file.
TEST_F(Flows, ALastNameBeginningWithAStarIsRefused) {
  s.term.Type("3");
  s.term.Type("*star\ral\r\x1b");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("A LAST name can't begin with *. Try again? (Y/N)")) << Screen(); });
  s.term.Type("N");
  s.Run();
  EXPECT_EQ(s.dir.Read("CITY.dat"), original);
}

TEST(RosterLimit, TheFullLeagueRefusesBeforeAnyForm) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  // 249 players plus the one added make 250, the limit.
  std::vector<FixturePlayer> many(249, FixturePlayer{"P", "Q", 1, {}});
  WriteLeague(s.dir, "BIG", "Big", {{"T", "C"}}, many);
  s.term.Type(" 1B3");
  s.term.Type("last\rfirst\r\x1bYY");  // the 250th, then "Add Another Player?" Yes
  s.Run();
  EXPECT_EQ(PlayerCount(), 250);
  EXPECT_TRUE(ScreenHas("League is Full (250 Players). Strike Any Key"));
}

TEST(RosterLimit, APlayerFileAtRecord999RefusesWithAMessage) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  // 998 of the 999 records are marked deleted, so one player is active but the file has no free
  // record number.
  std::vector<FixturePlayer> many(999, FixturePlayer{"Gone", "Q", 1, {}, true});
  many[0].deleted = false;
  WriteLeague(s.dir, "BIG", "Big", {{"T", "C"}}, many);
  std::string before = s.dir.Read("BIG.dat");
  s.term.Type(" 1B3");
  s.term.Type("last\rfirst\r\x1bY");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("Player File is Full (999 Records). Strike Any Key")); });
  s.term.Type(" ");
  s.Run();
  // The refusal leaves the single active player and the file unchanged.
  EXPECT_TRUE(ScreenHas("Players: 1. Teams: 1"));
  EXPECT_EQ(s.dir.Read("BIG.dat"), before);
}

TEST_F(Flows, ChangingRosterInfoRewritesNameAndTeam) {
  OpenPlayer(2, '3');
  s.term.Type("Y");
  // Del removes the first character, and the change keeps the case of what was stored.
  s.term.Key(PcKey(KeyName::kDel));  // Del: "JONES" becomes "ONES"
  s.term.Type("\r\r3\x1bY");
  s.Run();
  EXPECT_EQ(CurrentLeague().playerLines[1].substr(0, 16), "ones       A 03 ");
  std::string rec = Record(2);
  EXPECT_EQ(rec.substr(0, 16), "ones       A 03 ");
  EXPECT_EQ(rec.substr(76, 20), "ones                ");
  // Team 3 in the record's two team bytes, low byte first.
  EXPECT_EQ(rec.substr(116, 2), std::string("\x03\x00", 2));
  // The counts between the name and the full-name fields are untouched.
  EXPECT_EQ(rec.substr(16, 60), original.substr(kPlayerRecordLength + 16, 60));
}

TEST_F(Flows, ARenamedPlayerMarkedForDeletionIsKept) {
  OpenPlayer(1, '4');
  s.term.Type("Y\r3Y\x1bY\x1b");  // delete, then change roster and store
  s.Run();
  EXPECT_EQ(PlayerCount(), 2);
  // The first byte is still 'S', not the '*' that marks a deleted record, because the roster
  // change kept the player.
  EXPECT_EQ(s.dir.Read("CITY.dat")[0], 'S');
}

}  // namespace
