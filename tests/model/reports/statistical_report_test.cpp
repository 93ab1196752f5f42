/*
 * Checks the printed statistical reports against text built from the same helpers. The Reports
 * fixture gives each test a three-team league with a fixed clock, so every report's date line
 * stays the same. AddPlayers appends roster entries, and Lines rebuilds their printed form. The
 * tests cover these rules: page breaks fall after every 46 player lines, the team line appears
 * only on a team's first page, the OBP note follows only tables that use the extra counts, and
 * column overflows print as asterisks.
 */
#include <gtest/gtest.h>

#include "model/store/league_files.h"
#include "model/reports/statistical_report.h"
#include "model/reports/team_summary.h"
#include "model/reports/teams_coaches.h"
#include "host/printer.h"
#include "host/calendar_date.h"
#include "support/league_fixture.h"
#include "support/printed_report.h"

namespace {


class Reports : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed clock keeps the date printed by TeamSummaryReport and TeamsAndCoachesReport the same
    // on every run.
    league.home.clock = [] { return ClockReading{{2026, 12, 5}, 0}; };
    League& st = league;
    st.name = "City League";
    st.teamCount = 3;
    st.teamNames[1] = "Tigers";
    st.teamNames[2] = "Bears";
    st.teamNames[3] = "Lions";
    // Team 2 has no coach, so its row in the Teams and Coaches report prints no coach column.
    st.coachNames[1] = "Jones";
    st.coachNames[3] = "Hall";
  }
  // Names come from the count before the push, and record numbers are the count plus one. The
  // first player added is "P0" with record 1, the second "P1" with record 2.
  void AddPlayers(int n, int team = 1) {
    for (int i = 0; i < n; ++i) {
      FixturePlayer p{"P" + std::to_string(league.PlayerCount()), "X", team, {}};
      league.playerLines.push_back(PlayerEntry(FixtureStatLine(p), league.PlayerCount() + 1));
    }
  }
  // Each printed player row is two spaces followed by the first 76 characters of the roster entry.
  std::string Lines(int from, int to) {
    std::string out;
    for (int i = from; i < to; ++i) out += L("  " + league.playerLines[static_cast<size_t>(i)].substr(0, 76));
    return out;
  }
  League league;
};

TEST_F(Reports, NoPlayersPrintOneHeadingOnly) {
  EXPECT_EQ(AllPlayersReport(league, {}), Heading("", 1) + Close());
}

// Exactly 46 lines fill page one. The report still breaks and prints page two's heading even
// though that page holds no player.
TEST_F(Reports, FortySixPlayersFillOnePageAndLeaveAnEmptySecond) {
  AddPlayers(46);
  EXPECT_EQ(AllPlayersReport(league, {}), Heading("", 1) + Lines(0, 46) + "\f" + Heading("", 2) + Close());
}

TEST_F(Reports, FortySevenPlayersPutOneOnThePageTwo) {
  AddPlayers(47);
  EXPECT_EQ(AllPlayersReport(league, {}), Heading("", 1) + Lines(0, 46) + "\f" + Heading("", 2) + Lines(46, 47) + Close());
}

TEST_F(Reports, EachTeamStartsOnPageOneWithItsTeamLine) {
  AddPlayers(2, 1);
  AddPlayers(1, 3);
  // This player is on no team from 1 to 3, so it appears in none of the three team reports.
  AddPlayers(1, 0);  // team 0 is in no team's report
  std::string all;
  for (int t = 1; t <= 3; ++t) all += TeamReport(league, t, {});
  // Team 2 has no players, yet its report still prints its heading and close.
  EXPECT_EQ(all, Heading("TEAM 1: Tigers", 1) + Lines(0, 2) + Close() + Heading("TEAM 2: Bears", 1) + Close() +
                     Heading("TEAM 3: Lions", 1) + Lines(2, 3) + Close());
}

// The pages keep their bytes; the rule and the OBP note follow the table
// only when a player in that report was hit by a pitch or hit a sacrifice
// fly, and never take a line of the page's 46.
TEST_F(Reports, TheObpNoteFollowsOnlyATableWhoseOBPUsesTheExtras) {
  AddPlayers(46, 1);
  AddPlayers(1, 2);
  PlayerExtras extras;
  // Extras are keyed by record number, and record 47 is team 2's only player. Team 1's report
  // therefore ends with a plain close, while team 2's report and the all-players report end with
  // the note.
  extras[47].extras = ExtraCounts{0, 1, 0};  // a sacrifice fly of team 2's player
  EXPECT_EQ(TeamReport(league, 1, extras), Heading("TEAM 1: Tigers", 1) + Lines(0, 46) + "\f" + Heading("", 2) + Close());
  EXPECT_EQ(TeamReport(league, 2, extras), Heading("TEAM 2: Bears", 1) + Lines(46, 47) + Close(true));
  EXPECT_EQ(AllPlayersReport(league, extras),
            Heading("", 1) + Lines(0, 46) + "\f" + Heading("", 2) + Lines(46, 47) + Close(true));
  auto& st = league;
  TeamTable table = ComputeTeamTotals(st, extras);
  EXPECT_NE(TeamSummaryReport(st, table).find("OBP = (H + BB + HBP)"), std::string::npos);
  EXPECT_EQ(TeamSummaryReport(st, ComputeTeamTotals(st, {})).find("OBP = (H + BB + HBP)"), std::string::npos);
}

TEST_F(Reports, OnlyTheFirstPageOfATeamCarriesTheTeamLine) {
  AddPlayers(47, 2);
  EXPECT_EQ(TeamReport(league, 2, {}), Heading("TEAM 2: Bears", 1) + Lines(0, 46) + "\f" + Heading("", 2) + Lines(46, 47) + Close());
}

TEST_F(Reports, TeamSummaryLinesAndPrintout) {
  auto& st = league;
  // Player A has 3 at-bats and 1 hit, so team 1's AVG and SLG are .333. Player W has only 4 walks,
  // so team 2's OBP is 1.000 with an AVG of .000.
  for (FixturePlayer p : {FixturePlayer{"A", "A", 1, {3, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
                          FixturePlayer{"W", "W", 2, {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0}}})
    st.playerLines.push_back(PlayerEntry(FixtureStatLine(p), 1));
  TeamTable table = ComputeTeamTotals(league, {});
  std::string one = " 1   .333  .333  .333    3    1    1    1   0   0   0   0    0    0    0   0 ";
  std::string two = " 2   .000 1.000  .000    0    0    0    0   0   0   0   0    4    0    0   0 ";
  std::string three = " 3   .000  .000  .000    0    0    0    0   0   0   0   0    0    0    0   0 ";
  EXPECT_EQ(TeamSummaryLine(1, table[1]), one);
  EXPECT_EQ(TeamSummaryLine(2, table[2]), two);
  EXPECT_EQ(one.size(), 77u);
  const std::string r77(77, '=');
  std::string expected = L(" ") + L(" ") + L(" ") + C("City League") + C("TEAM SUMMARY") + C("12-05-2026") + L(" ") +
                         L(" ") + L(" ") + L(" " + r77) +
                         L(" TM    AVG   OBP   SLG   AB RUNS HITS   TB  2B  3B  HR RBI   BB   SO   SB ERR") +
                         L(" " + r77) + L(" " + one) + L(" " + two) + L(" " + three) + L(" ") + L(" " + r77) +
                         C("These Are Your Teams") + L(" " + r77) + L(" ") + L(std::string(29, ' ') + " 1. Tigers") +
                         L(std::string(29, ' ') + " 2. Bears") + L(std::string(29, ' ') + " 3. Lions");
  // Eight blank lines follow the three-team list before the closing rule.
  for (int i = 0; i < 8; ++i) expected += L(" ");
  expected += L(" " + kRule) + L(" Baseball Hitbook") + L(" " + kRule) + "\f";
  EXPECT_EQ(TeamSummaryReport(league, table), expected);
}

TEST_F(Reports, TeamValuesThatDoNotFitKeepTheirColumns) {
  TeamTotals t;
  // 12345 is too wide for its column and must print as asterisks. The line stays 77 characters
  // long and later columns keep their offsets.
  t.v[kAB] = 12345;
  t.v[k2B] = 1000;
  // An average of 1000 prints as 1.000 in the AVG column.
  t.ba = 1000;
  std::string line = TeamSummaryLine(12, t);
  EXPECT_EQ(line.size(), 77u);
  EXPECT_EQ(line.substr(0, 10), "12  1.000 ");
  EXPECT_EQ(line.substr(22, 5), "**** ");
  EXPECT_EQ(line.substr(42, 4), "*** ");
}

TEST_F(Reports, TeamsAndCoaches) {
  league.teamNames[10] = "Hawks";
  league.coachNames[10] = "Ng";
  // Teams 4 to 9 have no names, yet each still gets a numbered row.
  league.teamCount = 10;
  std::string expected;
  for (int i = 0; i < 6; ++i) expected += L(" ");
  expected += C("City League") + C("Teams and Coaches") + C("12-05-2026") + L(" ") + L("") + L("  " + kRule) +
              L("      Team                             Coach") + L("  " + kRule) + L("");
  auto row = [](const std::string& team, const std::string& coach) {
    std::string line = team;
    // The coach name starts at column 39. For example, "   1. Tigers" is 12 characters, so 27
    // spaces come before "Jones".
    if (!coach.empty()) line += std::string(39 - team.size(), ' ') + coach;
    return L(line) + L(" ");
  };
  expected += row("   1. Tigers", "Jones") + row("   2. Bears", "") + row("   3. Lions", "Hall");
  for (int t = 4; t <= 9; ++t) expected += row("   " + std::to_string(t) + ". ", "");
  expected += row("  10. Hawks", "Ng") + "\f";
  EXPECT_EQ(TeamsAndCoachesReport(league), expected);
}

TEST_F(Reports, ALeagueWithoutTeamsPrintsItsHeadings) {
  // With no teams, the report still prints its column headings and its final form feed, and the
  // summary lists no team.
  league.teamCount = 0;
  std::string r = TeamsAndCoachesReport(league);
  EXPECT_NE(r.find("      Team                             Coach\r\n"), std::string::npos);
  EXPECT_EQ(r.back(), '\f');
  std::string summary = TeamSummaryReport(league, ComputeTeamTotals(league, {}));
  EXPECT_EQ(summary.find(" 1. "), std::string::npos);
}

}  // namespace
