#include <gtest/gtest.h>

#include <algorithm>

#include "model/league/player_record.h"
#include "model/batting/batting_line.h"
#include "support/league_fixture.h"

namespace {

// Twenty Tigers: more than the page shows at once.
class TeamGamePage : public ::testing::Test {
 protected:
  void SetUp() override {
    s.dir.Write("hitbook.cfg", "C\r\n");
    std::vector<FixturePlayer> players;
    for (int i = 1; i <= 20; ++i) players.push_back({"TIGER" + std::to_string(100 + i), "T", 1, {}});
    players.push_back({"BEAR", "B", 2, {}});
    WriteLeague(s.dir, "CITY", "City", {{"Tigers", ""}, {"Bears", ""}}, players);
    original = s.dir.Read("CITY.dat");
    s.term.Type(" 1C2");
    s.term.Key(PcKey(KeyName::kHome));
    s.term.Type("\r8");
  }
  std::string Record(int n) {
    return s.dir.Read("CITY.dat").substr(static_cast<size_t>((n - 1) * kPlayerRecordLength), 76);
  }
  Session s;
  std::string original;
};

TEST_F(TeamGamePage, ScrollsToTheLastPlayer) {
  for (int i = 0; i < 20; ++i) s.term.Key(PcKey(KeyName::kDown));
  s.term.Type("4");
  s.Run();
  EXPECT_TRUE(ScreenHas("TIGER120, T")) << Screen();
  EXPECT_FALSE(ScreenHas("TIGER101, T")) << "the first rows scrolled away\n" << Screen();
}

TEST_F(TeamGamePage, StoresTheRowsFilledInAlone) {
  for (int i = 0; i < 20; ++i) s.term.Key(PcKey(KeyName::kDown));
  s.term.Type("4\t1\t2\x1bY");
  s.Run();
  EXPECT_EQ(Record(20).substr(0, 40), "TIGER120   T 01  .500  .500  .500   4   ");
  EXPECT_EQ(s.dir.Read("CITY.dat").substr(0, 19 * kPlayerRecordLength), original.substr(0, 19 * kPlayerRecordLength))
      << "rows left at zero are not stored";
}

// A score the players' runs do not add up to is a question: Yes goes back
// to the page with the typed figures, No goes on to store it.
TEST_F(TeamGamePage, AGameThatDoesNotAddUpAsksToFixIt) {
  s.term.Type("\t2\t5\t3\t4\t1\t2\x1b");  // 5-3, but one run
  s.term.Do([] {
    EXPECT_TRUE(ScreenHas("The players' runs add up to 1, the score says 5.")) << Screen();
    EXPECT_TRUE(ScreenHas("Do You Want to Fix It? (Y/N)"));
  });
  s.term.Type("Y");
  s.term.Do([&] {
    EXPECT_TRUE(ScreenHas("TIGER101, T          4   1   2   0")) << Screen();
    EXPECT_EQ(s.dir.Read("CITY.dat"), original);
  });
  s.term.Type("\x1bNY");
  s.Run();
  EXPECT_EQ(Record(1).substr(0, 40), "TIGER101   T 01  .500  .500  .500   4   ");
}

// The same team's game of the same day, opponent and score, entered again,
// is a question; No stores nothing.
class SameGameTwice : public TeamGamePage {
 protected:
  void EnterTwice() {
    for (int time = 0; time < 2; ++time) {
      if (time == 1) {
        s.term.Key(PcKey(KeyName::kHome));
        s.term.Type("\r8");
      }
      s.term.Type("\t2\t1\t0\t");  // against the Bears, 1-0
      s.term.Type("4\t1\t2\x1bY");
    }
  }
};

TEST_F(SameGameTwice, IsAQuestion) {
  EnterTwice();
  s.Run();
  EXPECT_TRUE(ScreenHas("This Game Is Stored Already. Store a Second One? (Y/N)")) << Screen();
}

TEST_F(SameGameTwice, AnsweredNoStoresNothingMore) {
  EnterTwice();
  s.term.Type("N");
  s.Run();
  EXPECT_TRUE(ScreenHas("Team Game: 1. Tigers")) << "back on the page to change it\n" << Screen();
  EXPECT_EQ(Record(1).substr(0, 40), "TIGER101   T 01  .500  .500  .500   4   ") << "one game of 2 for 4";
  const std::string log = s.dir.Read("CITY.log");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
}

// Each header cell that is wrong is named, and nothing is stored.
struct BadHeader {
  const char* name;
  std::string keys, message;
};
class TeamGameHeader : public TeamGamePage, public ::testing::WithParamInterface<BadHeader> {};

TEST_P(TeamGameHeader, IsRefusedWithItsMessage) {
  s.term.Type(GetParam().keys);
  s.term.Key(PcKey(KeyName::kDown));
  s.term.Type("3\t\t1\x1b");
  s.Run();
  EXPECT_TRUE(ScreenHas(GetParam().message)) << Screen();
  EXPECT_EQ(s.dir.Read("CITY.dat"), original);
}

INSTANTIATE_TEST_SUITE_P(Cases, TeamGameHeader,
                         ::testing::Values(BadHeader{"NoSuchDay", "02-30-2026", "Enter the Game's Date as MM-DD-YYYY."},
                                           BadHeader{"TheTeamItself", "\t1", "The Opponent Is Another Team's Number, or Blank."},
                                           BadHeader{"NoSuchTeam", "\t9", "The Opponent Is Another Team's Number, or Blank."},
                                           BadHeader{"HalfAScore", "\t\t5", "Enter Both Runs of the Score, or Neither."}),
                         [](const auto& info) { return std::string(info.param.name); });

// A team whose every player is marked for deletion has no page to fill in.
TEST(TeamGameOfNoOne, IsRefusedWithAMessage) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  WriteLeague(s.dir, "CITY", "City", {{"Tigers", ""}, {"Bears", ""}}, {{"TIGER", "T", 1, {}}, {"BEAR", "B", 2, {}}});
  s.term.Type(" 1C2");
  s.term.Key(PcKey(KeyName::kHome));
  s.term.Type("\r4Y");
  s.term.Key(PcKey(KeyName::kHome));
  s.term.Type("\r8");
  s.Run();
  EXPECT_TRUE(ScreenHas("No Player of This Team Is Left to Play. Hit any key.")) << Screen();
}

}  // namespace
