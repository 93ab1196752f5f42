/*
 * Checks the statistics table against a player whose every figure is distinct. Each code must
 * appear once, and text columns have no accessor. Each numeric code's value must be its own
 * figure, and only the four averages count as rates. Sort keys must run 1 to 17 in order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/batting/batting_statistics.h"
#include "model/figures/batting_figures.h"
#include "model/batting/batting_line.h"

namespace {

// One table names every figure once, says which are rates, and works each
// out from the player's figures.
TEST(BattingStatistics, EachIsOnceAndWorkedOutFromThePlayersFigures) {
  BattingFigures p;
  // Counts of 10 + index make each count distinct, so a code reading the wrong index fails.
  for (int i = 0; i < kStatCount; ++i) p.counts[i] = 10 + i;
  p.games = 31;
  p.pa = 32;
  p.extras = {33, 34, 35};
  p.avg = 301, p.slg = 402, p.obp = 503, p.ops = 904;
  const std::map<std::string, int> expected = {
      {"avg", 301}, {"slg", 402}, {"obp", 503}, {"ops", 904}, {"ab", 10 + kAB}, {"r", 10 + kR},  {"h", 10 + kH},
      {"tb", 10 + kTB}, {"2b", 10 + k2B}, {"3b", 10 + k3B}, {"hr", 10 + kHR}, {"rbi", 10 + kRBI}, {"bb", 10 + kBB},
      {"so", 10 + kSO}, {"sb", 10 + kSB}, {"e", 10 + kE},   {"g", 31},   {"pa", 32}, {"hbp", 33}, {"sf", 34}, {"sh", 35}};
  std::set<std::string> codes;
  for (const BattingStatistic& s : BattingStatistics()) {
    // insert returns false for a code already seen.
    EXPECT_TRUE(codes.insert(s.code).second) << s.code << " twice";
    if (s.kind == StatisticKind::kText) {
      EXPECT_EQ(s.of, nullptr) << s.code;
      continue;
    }
    EXPECT_EQ(FigureOf(p, s.code), expected.at(s.code)) << s.code;
    EXPECT_EQ(IsRate(s.code), std::set<std::string>({"avg", "slg", "obp", "ops"}).count(s.code) == 1) << s.code;
  }
  // The two text columns are counted beyond the numeric figures.
  EXPECT_EQ(codes.size(), expected.size() + 2);  // and name, team
  ASSERT_EQ(SortStatistics().size(), 17u);
  // Key k sits at position k - 1.
  for (int key = 1; key <= 17; ++key) EXPECT_EQ(SortStatistics()[static_cast<size_t>(key - 1)].key, key);
}

TEST(BattingStatistics, TotalBasesCountEachHitByItsBases) {
  BattingCounts c;
  c[kH] = 5, c[k2B] = 1, c[k3B] = 1, c[kHR] = 1;  // two singles, a double, a triple, a home run
  // Two singles, a double, a triple and a home run give 2 + 2 + 3 + 4 = 11.
  EXPECT_EQ(TotalBases(c), 2 + 2 + 3 + 4);
}

}  // namespace
