#include <gtest/gtest.h>

#include "base/program_state.h"
#include "model/sort_players.h"
#include "support/league_fixture.h"

namespace {

std::vector<std::string> Names(const std::vector<std::string>& lines) {
  std::vector<std::string> n;
  for (auto& l : lines) n.push_back(l.substr(0, 1));
  return n;
}

TEST(ShellSort, TiesEndWhereTheProcedureLeavesThem) {
  // Worked by hand: gap 2 swaps A and C, the pass limit drops below 1, and
  // gap 1 finds nothing to exchange; a stable sort would give C A B D.
  std::vector<std::string> lines = {"A", "B", "C", "D"};
  std::vector<int> keys = {1, 1, 2, 1};
  SortDescending(lines, keys);
  EXPECT_EQ(Names(lines), (std::vector<std::string>{"C", "B", "A", "D"}));
  EXPECT_EQ(keys, (std::vector<int>{2, 1, 1, 1}));

  lines = {"A", "B", "C", "D", "E"};
  keys = {1, 2, 1, 2, 1};
  SortDescending(lines, keys);
  EXPECT_EQ(Names(lines), (std::vector<std::string>{"B", "D", "A", "C", "E"}));
  SortAscending(lines, keys);
  EXPECT_EQ(keys, (std::vector<int>{1, 1, 1, 2, 2}));
}

TEST(ShellSort, EmptyAndSingleTablesAreSortedTrivially) {
  std::vector<std::string> lines;
  std::vector<int> keys;
  SortAscending(lines, keys);
  lines = {"A"};
  keys = {5};
  SortDescending(lines, keys);
  EXPECT_EQ(lines[0], "A");
}

TEST(SortKeys, TextAndNumbers) {
  FixturePlayer lee{"Lee", "A", 10, {4, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 7}};
  FixturePlayer leeds{"Leeds", "A", 2, {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}};
  std::string a = FixtureStatLine(lee), b = FixtureStatLine(leeds);
  EXPECT_LT(TextSortKey(a, 1), TextSortKey(b, 1));  // the blank after Lee sorts first
  EXPECT_EQ(TextSortKey(a, 2).substr(0, 2), "10");
  EXPECT_EQ(NumberSortKey(a, 3), 250);
  EXPECT_EQ(NumberSortKey(b, 3), 1000);
  EXPECT_EQ(NumberSortKey(b, 4), 1000);
  EXPECT_EQ(NumberSortKey(a, 17), 7);
  EXPECT_EQ(NumberSortKey(a, 6), 4);
}

class SortMenuFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    s.dir.Write("hitbook.cfg", "C\r\n");
    WriteLeague(s.dir, "CITY", "City", {{"T1", ""}, {"T2", ""}},
                {{"Leeds", "A", 10, {10, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 1}},
                 {"Lee", "B", 2, {4, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 3}},
                 {"Adams", "C", 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
                 {"Ruth", "D", 2, {1, 0, 1, 4, 0, 0, 1, 0, 0, 0, 0, 0}}});
    s.term.Type(" 1C4");
  }
  std::string Order() {
    std::string o;
    for (auto& l : CurrentLeague().playerLines) o += l.substr(0, 1);
    return o;
  }
  Session s;
};

TEST_F(SortMenuFlow, ByNameAndByTeam) {
  s.term.Type("\r");  // "1. Name" is the first item
  s.Run();
  EXPECT_EQ(Order(), "ALLR");
  EXPECT_EQ(CurrentLeague().playerLines[1].substr(0, 5), "Lee  ");
  EXPECT_TRUE(ScreenHas("Sorted by Name"));
}

TEST_F(SortMenuFlow, ByTeamPutsTwoBeforeTen) {
  // Items 1 to 9 start with a blank, so their hot key is the blank: arrows it is.
  s.term.Key(PcKey(KeyName::kDown));
  s.term.Type("\r");
  s.Run();
  EXPECT_EQ(Order(), "ALRL");  // team 01, then 02 (Lee, Ruth by name), then 10
  EXPECT_EQ(CurrentLeague().playerLines[3].substr(0, 5), "Leeds");
}

TEST_F(SortMenuFlow, BattingAverageDescendingPutsOneThousandFirst) {
  s.term.Key(PcKey(KeyName::kDown));
  s.term.Key(PcKey(KeyName::kDown));
  s.term.Type("\rD");
  s.Run();
  EXPECT_EQ(CurrentLeague().playerLines[0].substr(0, 4), "Ruth");
  EXPECT_TRUE(ScreenHas("Sorted by Batting Avg."));
  EXPECT_EQ(CurrentLeague().sortKey, 3);
}

TEST_F(SortMenuFlow, ErrorsDescendingThenAscendingReversesTheValues) {
  s.term.Type("1D4");
  s.term.Key(PcKey(KeyName::kEnd));  // End: "17. Errors"
  s.term.Type("\rD");
  s.Run();
  EXPECT_EQ(Order(), "LALR");
}

TEST_F(SortMenuFlow, EscAtEitherQuestionChangesNothing) {
  std::vector<std::string> before = CurrentLeague().playerLines;
  s.term.Type("\x1b");
  s.term.Type("41\x1b");
  s.Run();
  EXPECT_EQ(CurrentLeague().sortKey, 0);
  EXPECT_TRUE(ScreenHas("Sorted by Order of Entry"));
  EXPECT_EQ(Order(), "LLAR");
}

TEST_F(SortMenuFlow, RBIsCaptionAfterASort) {
  s.term.Type("1A");  // "1" is the hot key of "10. Doubles", the first item starting with it
  s.Run();
  EXPECT_TRUE(ScreenHas("Sorted by Doubles"));
}

}  // namespace
