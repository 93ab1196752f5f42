#include <gtest/gtest.h>

#include "model/figures/sort_players.h"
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

// Names sort as a reader expects: accented letters beside their plain
// letter, case ignored, and only a tie goes by the bytes.
TEST(SortKeys, NamesByThePcSetsCollation) {
  League league;
  for (const char* name : {"ZIMMER", "\x99ZIL", "MURPHY", "M\x9aLLER", "GARC\xa1" "A", "NGUYEN", "Nakamura", "GARCIA"})
    league.playerLines.push_back(FixtureStatLine(FixturePlayer{name, "A", 1, {}}) + "   001");
  SortPlayers(league, 1, SortOrder::kAscending, {});
  std::vector<std::string> order;
  for (auto& l : league.playerLines) order.push_back(l.substr(0, l.find(' ')));
  EXPECT_EQ(order, (std::vector<std::string>{"GARCIA", "GARC\xa1" "A", "M\x9aLLER", "MURPHY", "Nakamura", "NGUYEN",
                                             "\x99ZIL", "ZIMMER"}));
}

}  // namespace
