#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>

#include "model/log/game_log.h"
#include "model/store/league_files.h"
#include "model/store/record_writes.h"
#include "host/dos.h"
#include "support/league_fixture.h"
#include "base/program_state.h"
#include "support/real_program.h"
#include "support/session.h"

namespace {

// Twelve Tigers with a few figures each, and the Bears to play them.
std::vector<FixturePlayer> Players() {
  std::vector<FixturePlayer> players;
  for (int i = 1; i <= 12; ++i)
    players.push_back({"TIGER" + std::to_string(i), "T", 1, {10, 1, 3, 3, 0, 0, 0, 1, 1, 2, 0, 0}});
  players.push_back({"BEAR", "B", 2, {}});
  return players;
}

// Player i's line: AB R H 2B 3B HR RBI BB SO SB E HBP SF SH.
std::vector<int> LineOf(int i) { return {3 + i % 2, i % 2, i % 3, i % 3 == 2 ? 1 : 0, 0, 0, i % 4, i % 2, 1, 0, 0, i == 5 ? 1 : 0, 0, 0}; }

// A log's lines with their time of day taken out: what two runs share.
// The lines without their time and the chain that links each to the one
// before (which the time is part of).
std::vector<std::string> Untimed(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    line = UnchainedLine(line);
    size_t at = line.find("\"time\":\"");
    if (at != std::string::npos) line.erase(at, 29);
    lines.push_back(line);
  }
  return lines;
}

// From the start, in colour or not, to the Tigers' Team Game page of CITY.
void OpenTeamGame(TmuxSession& t, const char* colour) {
  STEP(t, "Do You Want a Color Display? (Y/N)");
  t.Keys(colour);
  STEP(t, "Press any key to continue");
  t.Keys("Space");
  STEP(t, "8  Quit");
  t.Keys("1");
  STEP(t, "CREATE NEW LEAGUE");
  t.Keys("C");
  STEP(t, "Players: 13. Teams: 2");
  t.Keys("2");
  t.Keys("Home");
  t.Keys("Enter");
  STEP(t, "8. Team Game");
  t.Keys("8");
  STEP(t, "Team Game: 1. Tigers");
  STEP(t, "TIGER12, T");
}

class TeamGameJourney : public ::testing::TestWithParam<const char*> {};

TEST_P(TeamGameJourney, TwelvePlayersInOnePassAsTwelveSingleGamesWouldLeaveThem) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir, single;
  CopyDemo(dir.path());
  WriteLeague(dir, "CITY", "City", {{"Tigers", ""}, {"Bears", ""}}, Players());
  const std::string original = dir.Read("CITY.dat");
  WriteLeague(single, "CITY", "City", {{"Tigers", ""}, {"Bears", ""}}, Players());
  TmuxSession t(dir.path(), ProgramCommand(), GetParam());
  ASSERT_NO_FATAL_FAILURE(OpenTeamGame(t, "y"));
  // The header, then every row of figures, Tab from cell to cell.
  for (const char* cell : {"05-14-2026", "2", "7", "4"}) {
    t.Keys(cell);
    t.Keys("Tab");
  }
  for (int i = 1; i <= 12; ++i)
    for (int figure : LineOf(i)) {
      t.Keys(std::to_string(figure));
      t.Keys("Tab");
    }
  t.Keys("Escape");
  // The players' runs are not the score's 7: asked, and stored as it is.
  STEP(t, "The players' runs add up to");
  STEP(t, "Do You Want to Fix It? (Y/N)");
  t.Keys("n");
  STEP(t, "Store This Game? (Y/N)");
  t.Keys("y");
  STEP(t, "Statistics for City");

  // The same twelve lines as single games, as the game form stores them.
  State().drives = Drives(single.path());
  std::string note;
  League league = LoadLeague(DataDriveHome(), "CITY", note);
  for (int i = 1; i <= 12; ++i) {
    std::vector<int> f = LineOf(i);
    BattingLine line{i, {}, ExtraCounts{f[11], f[12], f[13]}};
    const StatIndex order[] = {kAB, kR, kH, k2B, k3B, kHR, kRBI, kBB, kSO, kSB, kE};
    for (int c = 0; c < 11; ++c) line.entered[order[c]] = f[static_cast<size_t>(c)];
    WriteResult r = StoreGames(league, {line}, "2026-05-14");
    ASSERT_TRUE(r.ok()) << r.why;
    league = r.league;
  }
  EXPECT_EQ(dir.Read("CITY.dat"), single.Read("CITY.dat"));
  std::vector<std::string> teamLog = Untimed(dir.Read("CITY.log")), singleLog = Untimed(single.Read("CITY.log"));
  ASSERT_EQ(teamLog.size(), 13u);
  // Each line of the game names its last entry, the result.
  for (size_t i = 0; i < 12; ++i) {
    const std::string of = ",\"of\":13}";
    ASSERT_EQ(teamLog[i].substr(teamLog[i].size() - of.size()), of) << teamLog[i];
    teamLog[i] = teamLog[i].substr(0, teamLog[i].size() - of.size()) + "}";
  }
  EXPECT_EQ(std::vector<std::string>(teamLog.begin(), teamLog.begin() + 12), singleLog);
  EXPECT_EQ(teamLog[12],
            "{\"entry\":13,\"kind\":\"result\",\"record\":0,\"player\":\"\",\"before\":null,\"after\":null,"
            "\"date\":\"2026-05-14\",\"team\":1,\"opponent\":2,\"runs\":[7,4],\"lines\":[1,2,3,4,5,6,7,8,9,10,11,12],\"of\":13}");

  // Undone from one player's Game Log, the whole game goes back.
  t.Keys("Home");
  t.Keys("Enter");
  t.Keys("7");
  STEP(t, "game   vs 2. Bears 7-4: AB");
  t.Keys("Enter");
  STEP(t, "Undo the Whole Team Game? (Y/N)");
  t.Keys("y");
  STEP(t, "Restored. Hit any key.");
  EXPECT_EQ(dir.Read("CITY.dat"), original);
}

TEST_P(TeamGameJourney, ARowFailingACheckIsShownWithItsMessageAndNothingIsStored) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  CopyDemo(dir.path());
  WriteLeague(dir, "CITY", "City", {{"Tigers", ""}, {"Bears", ""}}, Players());
  const std::string dat = dir.Read("CITY.dat");
  TmuxSession t(dir.path(), ProgramCommand(), GetParam());
  ASSERT_NO_FATAL_FAILURE(OpenTeamGame(t, "n"));
  // TIGER2 gets 3 at-bats and 4 hits.
  t.Keys("Down");
  t.Keys("Down");
  t.Keys("3");
  t.Keys("Tab");
  t.Keys("Tab");
  t.Keys("4");
  t.Keys("Escape");
  STEP(t, "TIGER2, T: ");
  STEP(t, "Hit any key.");
  t.Keys("Space");
  t.Keys("Escape");
  t.Keys("Escape");  // not stored; nor asked, while the row is wrong
  EXPECT_EQ(dir.Read("CITY.dat"), dat);
  EXPECT_EQ(access(dir.File("CITY.log").c_str(), F_OK), -1);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TeamGameJourney, ::testing::Values("tmux-256color", "xterm-256color"),
                         [](const auto& info) { return TermTestName(info.param); });

}  // namespace
