/*
 * Tests the batting line's stat arithmetic and its fixed-width text. Stored counts are read back
 * from a line, a game's counts are checked and added to them, and the line is rewritten with the
 * new counts and averages. Count and rate fields are formatted, and totals too wide for their
 * field are refused. Team totals sum each player's counts by the team number on the line.
 */
#include <gtest/gtest.h>

#include "model/store/league_files.h"
#include "base/fixed_texts.h"
#include "model/batting/batting_line.h"
#include "model/figures/team_totals.h"
#include "support/league_fixture.h"

namespace {

// Builds counts from index-value pairs, so each test names only the figures it needs.
BattingCounts Counts(std::initializer_list<std::pair<StatIndex, int>> values) {
  BattingCounts c;
  for (auto [i, v] : values) c[i] = v;
  return c;
}

// Any count vector becomes a full stat line for a fixed player on team 3.
std::string Line(const std::vector<int>& counts) {
  FixturePlayer p{"Smith", "John", 3, counts};
  return FixtureStatLine(p);
}

TEST(Formulas, WorkedExample) {
  // AB 10, H 3, 2B 1, TB 4, BB 1; a game of AB 4, H 2, 3B 1, SO 1.
  std::string line = Line({10, 0, 3, 4, 1, 0, 0, 0, 1, 0, 0, 0}) + "   007";
  BattingCounts stored = ReadStatCounts(line);
  BattingCounts game = Counts({{kAB, 4}, {kH, 2}, {k3B, 1}, {kSO, 1}});
  // A result of 0 means the game is consistent and may be stored.
  EXPECT_EQ(CheckEnteredStats(game), 0);
  ComputeStatLine(game, stored, line);
  // Totals AB 14, H 5, TB 8 (stored 4, plus a single and a triple), BB 1 give BA 5/14 = .357, SLG
  // 8/14 = .571 and OBP 6/15 = .400.
  EXPECT_EQ(line.substr(16, 17), " .357  .571  .400");
  BattingCounts t = ReadStatCounts(line);
  EXPECT_EQ(t[kAB], 14);
  EXPECT_EQ(t[kH], 5);
  EXPECT_EQ(t[kTB], 8);
  EXPECT_EQ(t[kBB], 1);
  EXPECT_EQ(t[kSO], 1);
  // The name, initial and team columns and the text past column 76 pass through the rewrite
  // unchanged.
  EXPECT_EQ(line.substr(0, 16), "Smith      J 03 ");
  EXPECT_EQ(line.substr(76), "   007");
}

TEST(Formulas, AveragesAndTheirZeroGuards) {
  struct Case {
    std::vector<int> counts;
    std::string averages;  // BA, SLG, OBP columns 17-33
  };
  for (const Case& c : {
           // With AB zero, BA and SLG print .000 rather than dividing; two walks alone give OBP
           // 2/2 = 1.000.
           Case{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, " .000  .000  .000"},
           Case{{0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}, " .000  .000 1.000"},
           Case{{1, 1, 1, 4, 0, 0, 1, 1, 0, 0, 0, 0}, "1.000 4.000 1.000"},
           Case{{16, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0}, " .313  .313  .313"},  // half-way rounds up
           Case{{3, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, " .333  .333  .333"},
           Case{{3, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0}, " .667  .667  .667"},
       }) {
    std::string line = Line(std::vector<int>(12, 0));
    BattingCounts entered;
    for (int i = 0; i < kStatCount; ++i) entered[i] = c.counts[static_cast<size_t>(i)];
    // Correcting totals: stored counts are zero and TB is worked out again.
    entered[kTB] = 0;
    ComputeStatLine(entered, BattingCounts{}, line);
    EXPECT_EQ(line.substr(16, 17), c.averages);
  }
}

TEST(Formulas, TotalBasesAreComputedNotTaken) {
  // A stored TB of 99 is ignored: one single, double, triple and home run give 1+2+3+4 = 10.
  std::string line = Line({10, 0, 4, 99, 1, 1, 1, 0, 0, 0, 0, 0});
  BattingCounts entered = ReadStatCounts(line);
  ComputeStatLine(entered, BattingCounts{}, line);
  EXPECT_EQ(ReadStatCounts(line)[kTB], 1 + 2 + 3 + 4);
}

TEST(Formulas, AnAllZeroGameLeavesTheLineAsItWas) {
  std::string line = Line({40, 5, 12, 18, 2, 2, 0, 7, 4, 9, 3, 1});
  std::string before = line;
  ComputeStatLine(BattingCounts{}, ReadStatCounts(line), line);
  EXPECT_EQ(line, before);
}

TEST(Formulas, ConsistencyCheck) {
  // Three extra-base hits against two hits yields code 1.
  EXPECT_EQ(CheckEnteredStats(Counts({{kAB, 4}, {kH, 2}, {k2B, 1}, {k3B, 1}, {kHR, 1}})), 1);
  // Two hits plus two strikeouts exceed three at bats, giving code 2; the next case shows 2 is
  // reported even when the extra-base hits also exceed the hits.
  EXPECT_EQ(CheckEnteredStats(Counts({{kAB, 3}, {kH, 2}, {kSO, 2}})), 2);
  EXPECT_EQ(CheckEnteredStats(Counts({{kAB, 3}, {kH, 2}, {k2B, 3}, {kSO, 2}})), 2);
  EXPECT_EQ(CheckEnteredStats(Counts({{kAB, 3}, {kH, 2}, {k2B, 2}, {kSO, 1}})), 0);
}

TEST(Formulas, CountFields) {
  EXPECT_EQ(FormatCount(100, 3), "100");
  EXPECT_EQ(FormatCount(5, 3), "  5");
  EXPECT_EQ(FormatCount(0, 3), "  0");
  EXPECT_EQ(FormatRate(0, RateStyle::kStatLine), " .000");
  EXPECT_EQ(FormatRate(1000, RateStyle::kStatLine), "1.000");
  EXPECT_EQ(FormatRate(999, RateStyle::kStatLine), " .999");
}

TEST(Formulas, TotalsThatWouldNotFitAreRefused) {
  BattingCounts stored = Counts({{kAB, 998}, {kH, 100}, {kTB, 100}, {k2B, 99}});
  // An empty string means the totals fit; 998 + 1 = 999 at bats is accepted, 1000 is not.
  EXPECT_EQ(TotalsOverflow(AddGame(Counts({{kAB, 1}}), stored)), "");
  EXPECT_NE(TotalsOverflow(AddGame(Counts({{kAB, 2}}), stored)), "");
  EXPECT_NE(TotalsOverflow(AddGame(Counts({{kAB, 1}, {kH, 1}, {k2B, 1}}), stored)), "");
}

TEST(Formulas, ReadingIgnoresBlanksAndStopsAtOtherCharacters) {
  // Blanks are skipped, so "1 2" reads as 12; reading stops at the first other character, and no
  // digits give 0.
  EXPECT_EQ(ReadNumber("  7"), 7);
  EXPECT_EQ(ReadNumber("   "), 0);
  EXPECT_EQ(ReadNumber("1 2"), 12);
  EXPECT_EQ(ReadNumber("4x9"), 4);
  EXPECT_EQ(ReadNumber("abc"), 0);
  EXPECT_EQ(ReadNumber(std::string("\0\0\0", 3)), 0);
  // A line too short for the count columns reads as zeros.
  BattingCounts c = ReadStatCounts("short");
  EXPECT_EQ(c[kAB], 0);
}

TEST(TeamTotals, SumsCountsAndWorksOutTeamAverages) {
  League st;
  st.teamCount = 3;
  FixturePlayer a{"A", "A", 1, {10, 1, 3, 4, 1, 0, 0, 0, 2, 0, 0, 1}};
  FixturePlayer b{"B", "B", 1, {6, 0, 3, 3, 0, 0, 0, 0, 0, 1, 0, 0}};
  FixturePlayer walks{"C", "C", 2, {0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}};
  // Team 0 gets counts but no averages; team 77 lies beyond teamCount.
  FixturePlayer none{"D", "D", 0, {5, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0}};
  FixturePlayer damaged{"E", "E", 77, {5, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0}};
  for (auto* p : {&a, &b, &walks, &none, &damaged}) st.playerLines.push_back(PlayerEntry(FixtureStatLine(*p), 1));
  TeamTable t = ComputeTeamTotals(st, {});
  EXPECT_EQ(t[1].v[kAB], 16);
  EXPECT_EQ(t[1].v[kH], 6);
  EXPECT_EQ(t[1].ba, 375);
  // Team 1: H 6 + BB 2 over AB 16 + BB 2.
  EXPECT_EQ(t[1].obp, 444);  // 8 / 18
  EXPECT_EQ(t[1].slg, 438);  // 7 / 16 = .4375 rounds up
  // Team 2 has walks only: OBP 3/3, while BA stays 0 with no at bats.
  EXPECT_EQ(t[2].obp, 1000);
  EXPECT_EQ(t[2].ba, 0);
  EXPECT_EQ(t[3].ba, 0);
  EXPECT_EQ(t[0].v[kAB], 5);
  EXPECT_EQ(t[0].ba, 0);  // team 0's averages are never worked out
}

}  // namespace
