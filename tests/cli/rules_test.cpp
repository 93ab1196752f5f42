#include <gtest/gtest.h>

#include <sstream>

#include "cli/commands.h"
#include "model/seasons/league_rules.h"
#include "support/league_fixture.h"

namespace {

// The file --init writes reads back as the defaults; a bad one stops the
// standings with its line named, and nothing is written.
TEST(LeagueRules, InitWritesTheDefaultsAndABadFileStopsTheStandings) {
  TempDir dir;
  WriteSmallCity(dir);
  std::ostringstream out, err;
  ASSERT_EQ(RunCommand({"rules", dir.File("CITY"), "--init"}, out, err), 0) << err.str();
  LeagueRules read = ParseRules(dir.Read("CITY.rules"), "CITY.rules");
  LeagueRules defaults;
  EXPECT_EQ(read.ties, defaults.ties);
  EXPECT_DOUBLE_EQ(read.qualifyPaPerGame, defaults.qualifyPaPerGame);
  EXPECT_EQ(read.tiebreak, defaults.tiebreak);
  EXPECT_EQ(RunCommand({"rules", dir.File("CITY"), "--init"}, out, err), 1);
  dir.Write("CITY.rules", "ties = \"half\"\nscheduled_games = -1\n");
  std::ostringstream out2, err2;
  EXPECT_EQ(RunCommand({"standings", dir.File("CITY")}, out2, err2), 1);
  EXPECT_EQ(err2.str(), "hitbook: " + dir.File("CITY.rules") + ":2: scheduled_games is a whole number from 0 to 999\n");
}

}  // namespace
