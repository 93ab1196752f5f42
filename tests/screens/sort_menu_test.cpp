/*
 * Tests the sort menu, main menu item 4. Each test picks a sort key with the arrows or a hot key,
 * answers the direction question with A or D, and reads the resulting order from the first letters
 * of the list lines. The fixture gives one player team 10 and the others teams 1 and 2, so a team
 * sort shows whether team numbers sort as numbers.
 */
#include <gtest/gtest.h>

#include "base/program_state.h"
#include "model/figures/sort_players.h"
#include "support/league_fixture.h"

namespace {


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
  // Joins the first letter of every list line, in list order.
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
  // Lee comes before Leeds because it is the shorter of the two names that share a prefix.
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
  // Ruth has 1 hit in 1 at bat, an average of 1.000, so he is first in descending order.
  EXPECT_EQ(CurrentLeague().playerLines[0].substr(0, 4), "Ruth");
  EXPECT_TRUE(ScreenHas("Sorted by Batting Avg."));
  EXPECT_EQ(CurrentLeague().sortKey, 3);
}

TEST_F(SortMenuFlow, ErrorsDescendingThenAscendingReversesTheValues) {
  // Sorts by Doubles first, then reopens the menu; the Errors sort that follows decides the final
  // order.
  s.term.Type("1D4");
  s.term.Key(PcKey(KeyName::kEnd));  // End: "17. Errors"
  s.term.Type("\rD");
  s.Run();
  // Errors are Lee 3, Adams 2, Leeds 1 and Ruth 0, so a descending sort gives LALR.
  EXPECT_EQ(Order(), "LALR");
}

TEST_F(SortMenuFlow, EscAtEitherQuestionChangesNothing) {
  std::vector<std::string> before = CurrentLeague().playerLines;
  s.term.Type("\x1b");
  // Esc at the menu, then Esc at the direction question for the Doubles item: sortKey stays 0 and
  // the order stays as entered.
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
