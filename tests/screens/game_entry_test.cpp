#include <gtest/gtest.h>

#include <algorithm>

#include "model/store/league_files.h"
#include "base/program_state.h"
#include "model/batting/batting_line.h"
#include "support/flows_fixture.h"

namespace {

// Worked example: AB 4, H 2, 3B 1, SO 1 added to AB 10, H 3, 2B 1, TB 4, BB 1.
const char* kWorkedGame = "4\r2\r\r\r1\r\r\r\r1\x1b";

TEST_F(Flows, AGameIsAddedToTheTotalsOnScreenAndOnDisk) {
  OpenPlayer(1, '1');
  s.term.Type(kWorkedGame);
  s.term.Type("YY");
  s.Run();
  std::string line = CurrentLeague().playerLines[0];
  EXPECT_EQ(line.substr(0, 76), "Smith      J 01  .357  .571  .400  14   0   5   8  1  1  0   0   1   1  0  0");
  EXPECT_EQ(Record(1).substr(0, 76), line.substr(0, 76));
  EXPECT_EQ(Record(1).substr(76), original.substr(76, kPlayerRecordLength - 76));
  EXPECT_EQ(TextAt(6, 3, 76), line.substr(0, 76));  // back on the list, updated
}

TEST_F(Flows, TheGameFormShowsTheTitleAndThePlayersLine) {
  OpenPlayer(1, '1');
  s.Run();
  EXPECT_EQ(TextAt(2, 25, 17), "ENTER GAME STATS ");
  EXPECT_EQ(TextAt(5, 3, 76), FixtureStatLine(players[0]));
  EXPECT_EQ(TextAt(8, 17, 3), "  0");
}

TEST_F(Flows, AnInconsistentGameIsRefusedAndNothingStored) {
  OpenPlayer(1, '1');
  s.term.Type("3\r2\r\r\r\r\r\r\r2\x1b");  // AB 3, H 2, SO 2
  s.term.Do([] {
    EXPECT_TRUE(ScreenHas("At Bats, Hits and Strikeouts Don't Agree."));
    EXPECT_TRUE(ScreenHas("Do You Want to Fix It? (Y/N)"));
  });
  s.term.Type("N");
  s.Run();
  EXPECT_TRUE(ScreenHas("Stats are sorted by"));
  EXPECT_EQ(s.dir.Read("CITY.dat"), original);
}

TEST_F(Flows, FixingKeepsTheTypedFigures) {
  OpenPlayer(1, '1');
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
  EXPECT_TRUE(ScreenHas("Total Hits can't be less than 2b + 3b+ HR."));
}

// The date is the form's last field: Up from AT BATS reaches it, and a user
// who never goes there stores the date of the last game.
TEST_F(Flows, AGameIsDatedAsTypedAndTheNextStartsAtThatDate) {
  const std::string up = PcKey(KeyName::kUp);
  OpenPlayer(1, '1');
  s.term.Type("4\r2");
  s.term.Key(up);
  s.term.Key(up);
  s.term.Type("05142026\x1bYY");
  OpenPlayer(2, '1');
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
  s.term.Type("N");
  s.Run();
  std::string log = s.dir.Read("CITY.log");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  EXPECT_NE(log.find("\"date\":\"2026-05-14\""), log.rfind("\"date\":\"2026-05-14\"")) << log;
}

class GivingUp : public Flows, public ::testing::WithParamInterface<const char*> {};

// "No" to "Is This Information Correct?" then to fixing it, or "No" to the
// store question: back at the list with nothing stored anywhere.
TEST_P(GivingUp, StoresNothing) {
  OpenPlayer(1, '1');
  s.term.Type(kWorkedGame);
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
  OpenPlayer(2, '2');
  s.term.Type("Y");  // Change Totals for A. Jones?
  // The form shows the totals; change hits to 3 and home runs to 1.
  s.term.Type("\r3\r\r\r\r1\x1b");
  s.term.Type("YY");
  s.Run();
  BattingCounts c = ReadStatCounts(CurrentLeague().playerLines[1]);
  EXPECT_EQ(c[kH], 3);
  EXPECT_EQ(c[kHR], 1);
  EXPECT_EQ(c[kTB], 6);  // two singles and a home run, whatever TB was
  EXPECT_EQ(c[kAB], 8);
  EXPECT_EQ(Record(2).substr(0, 76), CurrentLeague().playerLines[1].substr(0, 76));
}

TEST_F(Flows, CorrectedTotalsUpToTheWidestValueAreStored) {
  OpenPlayer(2, '2');
  s.term.Type("Y");
  s.term.Type("\r\r\r\r\r\r999\x1b");  // RBI field: 999 fills its three columns exactly
  s.term.Type("YY");
  s.Run();
  EXPECT_EQ(ReadStatCounts(CurrentLeague().playerLines[1])[kRBI], 999);
  EXPECT_EQ(Record(2).substr(59, 3), "999");
}

TEST_F(Flows, CorrectedTotalsThatWouldNotFitTheirColumnsAreRefused) {
  OpenPlayer(2, '2');
  s.term.Type("Y");
  s.term.Type("200150\r100\x1b");  // AB 200, H 150 (full fields move on), doubles 100: two columns hold 99
  s.term.Type("Y");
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
  s.term.Type("20\x1b");  // AB 990 + 20
  s.term.Type("Y");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("At bats would be 1010, more than 999 fits.")) << Screen(); });
  s.term.Type("N");
  s.Run();
  EXPECT_TRUE(ScreenHas("Stats are sorted by"));
  EXPECT_EQ(s.dir.Read("CITY.dat"), before);
}

}  // namespace
