#include <gtest/gtest.h>

#include "model/seasons/standings.h"

namespace {

// Worked by hand. Tigers lose two, then win ten: 10-2, .833, last ten 10-0,
// streak W10. Bears win five after one loss: 5-1, also .833, behind the
// Tigers on wins. Owls beat the Hawks twice, then lose to both but three:
// 5-15. The Hawks' whole season is one streak, L2.
TEST(Standings, LastTenStreakAndTiesOfPctByWins) {
  League league;
  league.teamCount = 4;
  std::vector<PlayedGame> games;
  auto play = [&](int team, int opponent, int runsFor, int runsAgainst) {
    games.push_back({"2026-05-01", team, opponent, runsFor, runsAgainst, {static_cast<long>(games.size()) + 1}});
  };
  play(4, 3, 0, 1);
  play(4, 3, 0, 1);
  play(2, 3, 1, 2);
  for (int i = 0; i < 5; ++i) play(2, 3, 4, 0);
  play(1, 3, 1, 2);
  play(1, 3, 0, 3);
  for (int i = 0; i < 10; ++i) play(1, 3, 2, 1);
  std::vector<Standing> table = StandingsOf(league, games);
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0].team, 1);
  EXPECT_EQ(table[1].team, 2);
  EXPECT_EQ(table[0].pct, table[1].pct);
  EXPECT_EQ(table[0].lastTen, "10-0");
  EXPECT_EQ(table[0].streak, "W10");
  EXPECT_EQ(table[1].lastTen, "5-1");
  EXPECT_EQ(table[1].streak, "W5");
  EXPECT_EQ(table[2].team, 3);
  EXPECT_EQ(table[2].lastTen, "0-10");
  EXPECT_EQ(table[2].streak, "L10");
  EXPECT_EQ(table[2].wins, 5);
  EXPECT_EQ(table[3].team, 4);
  EXPECT_EQ(table[3].streak, "L2");
  EXPECT_EQ(table[1].gamesBehind2, (10 - 5) + (1 - 2));
}

}  // namespace
