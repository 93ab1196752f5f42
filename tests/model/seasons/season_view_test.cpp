#include <gtest/gtest.h>

#include <algorithm>

#include "host/io_calls.h"
#include "model/store/record_writes.h"
#include "model/seasons/season_view.h"
#include "support/league_fixture.h"

namespace {

// A season is worked out once: its rules file read once, and what the
// standings and the qualifier say comes from the same games and rules.
TEST(SeasonView, ReadsTheRulesOnceAndAgreesWithItsParts) {
  TempDir dir;
  WriteSmallCity(dir);
  dir.Write("CITY.rules", "ties = \"none\"\nqualify_pa_per_game = 3.0\n");
  League league = LoadIn(dir.path(), "CITY");
  WriteResult r = StoreTeamGame(league, {HitsLine(1, 4, 2)}, "2026-05-01", {1, 2, 5, 3}, true);
  ASSERT_TRUE(r.ok()) << r.why;
  IoSetFaultPlan({});
  const SeasonView v = ViewOfSeason(r.league);
  const auto& journal = IoJournal();
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                          [](const IoRecord& c) { return c.call == IoCall::kOpen && c.file.ends_with("CITY.rules"); }),
            1);
  ASSERT_EQ(v.games.size(), 1u);
  EXPECT_EQ(v.standings.front().team, 1);
  EXPECT_EQ(v.standings.front().wins, 1);
  EXPECT_TRUE(v.rules.fromFile);
  EXPECT_EQ(v.qualifier.For(1), 3);  // 3.0 plate appearances for the one game
  EXPECT_EQ(v.players.size(), static_cast<size_t>(r.league.PlayerCount()));
}

}  // namespace
