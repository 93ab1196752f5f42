/*
 * Holds one static table of every batting statistic and answers lookups into it by sort key, by
 * count index and by code. The sort menu items, the status-line captions and the export and log
 * lists are all drawn from these same entries. Each list is built on its first call and kept in a
 * function-local static, so its order follows the table and the fixed codes given here.
 */
#include "model/batting/batting_statistics.h"

#include <algorithm>

namespace {

using K = StatisticKind;
// Marks the six statistics after the sort menu's 17 as having no stat-line column; their values
// come only from their `of` functions.
constexpr StatField kNotInLine{0, 0};

int CountOf(const BattingFigures& p, int count) { return p.counts[count]; }

// The first 17 entries must stay in key order 1 to 17. StatisticOfKey indexes by key minus one and
// SortStatistics takes the first kStatisticCount, so an entry inserted among them would shift
// every later sort key.
const std::vector<BattingStatistic> kStatistics = {
    {1, "Name", "name", "PLAYER", "Name", kLastNameField, -1, SortRule::kText, K::kText, nullptr},
    {2, "Team", "team", "TM", "Team", kTeamField, -1, SortRule::kText, K::kText, nullptr},
    {3, "Batting Avg.", "avg", "AVG", "Batting average", kBAField, -1, SortRule::kNumber, K::kRate,
     [](const BattingFigures& p) { return p.avg; }},
    {4, "Slug Pct.", "slg", "SLG", "Slugging percentage", kSLGField, -1, SortRule::kNumber, K::kRate,
     [](const BattingFigures& p) { return p.slg; }},
    {5, "On Base Pct.", "obp", "OBP", "On-base percentage", kOBPField, -1, SortRule::kNumber, K::kRate,
     [](const BattingFigures& p) { return p.obp; }},
    {6, "At Bats", "ab", "AB", "At bats", kCountFields[kAB], kAB, SortRule::kNumber, K::kCount,
     [](const BattingFigures& p) { return CountOf(p, kAB); }},
    {7, "Runs", "r", "R", "Runs", kCountFields[kR], kR, SortRule::kNumber, K::kCount,
     [](const BattingFigures& p) { return CountOf(p, kR); }},
    {8, "Hits", "h", "H", "Hits", kCountFields[kH], kH, SortRule::kNumber, K::kCount,
     [](const BattingFigures& p) { return CountOf(p, kH); }},
    {9, "Total Bases", "tb", "TB", "Total bases", kCountFields[kTB], kTB, SortRule::kNumber, K::kCount,
     [](const BattingFigures& p) { return CountOf(p, kTB); }},
    {10, "Doubles", "2b", "2B", "Doubles", kCountFields[k2B], k2B, SortRule::kNumber, K::kCount,
     [](const BattingFigures& p) { return CountOf(p, k2B); }},
    {11, "Triples", "3b", "3B", "Triples", kCountFields[k3B], k3B, SortRule::kNumber, K::kCount,
     [](const BattingFigures& p) { return CountOf(p, k3B); }},
    {12, "Home Runs", "hr", "HR", "Home runs", kCountFields[kHR], kHR, SortRule::kNumber, K::kCount,
     [](const BattingFigures& p) { return CountOf(p, kHR); }},
    {13, "RBI's", "rbi", "RBI", "RBI", kCountFields[kRBI], kRBI, SortRule::kNumber, K::kCount,
     [](const BattingFigures& p) { return CountOf(p, kRBI); }},
    {14, "Walks", "bb", "BB", "Walks", kCountFields[kBB], kBB, SortRule::kNumber, K::kCount,
     [](const BattingFigures& p) { return CountOf(p, kBB); }},
    {15, "Strikeouts", "so", "SO", "Strikeouts", kCountFields[kSO], kSO, SortRule::kNumber, K::kCount,
     [](const BattingFigures& p) { return CountOf(p, kSO); }},
    {16, "Stolen Bases", "sb", "SB", "Stolen bases", kCountFields[kSB], kSB, SortRule::kNumber, K::kCount,
     [](const BattingFigures& p) { return CountOf(p, kSB); }},
    {17, "Errors", "e", "E", "Errors", kCountFields[kE], kE, SortRule::kNumber, K::kCount,
     [](const BattingFigures& p) { return CountOf(p, kE); }},
    // What the game log adds, and OPS: shown and exported, not sorted on.
    {0, "Games", "g", "G", "Games", kNotInLine, -1, SortRule::kNumber, K::kCount,
     [](const BattingFigures& p) { return p.games; }},
    {0, "Plate Appearances", "pa", "PA", "Plate appearances", kNotInLine, -1, SortRule::kNumber, K::kCount,
     [](const BattingFigures& p) { return p.pa; }},
    {0, "Hit by Pitch", "hbp", "HBP", "Hit by pitch", kNotInLine, -1, SortRule::kNumber, K::kCount,
     [](const BattingFigures& p) { return p.extras[kHBP]; }},
    {0, "Sacrifice Flies", "sf", "SF", "Sacrifice flies", kNotInLine, -1, SortRule::kNumber, K::kCount,
     [](const BattingFigures& p) { return p.extras[kSF]; }},
    {0, "Sacrifice Hits", "sh", "SH", "Sacrifice hits", kNotInLine, -1, SortRule::kNumber, K::kCount,
     [](const BattingFigures& p) { return p.extras[kSH]; }},
    {0, "On Base + Slugging", "ops", "OPS", "On-base plus slugging", kNotInLine, -1, SortRule::kNumber, K::kRate,
     [](const BattingFigures& p) { return p.ops; }},
};

}  // namespace

const std::vector<BattingStatistic>& BattingStatistics() { return kStatistics; }

std::span<const BattingStatistic> SortStatistics() { return {kStatistics.data(), kStatisticCount}; }

const BattingStatistic& StatisticOfKey(int key) {
  // Any key outside 1-17, including 0 for order of entry, falls back to Name.
  if (key < 1 || key > kStatisticCount) key = 1;
  return kStatistics[static_cast<size_t>(key - 1)];
}

const BattingStatistic& StatisticOfCount(int count) {
  // Returns the first entry whose count matches. Name, as the first entry, is what -1 finds, and
  // it is also the fallback for an unknown count.
  for (const BattingStatistic& s : kStatistics)
    if (s.count == count) return s;
  return kStatistics[0];
}

const BattingStatistic* StatisticByCode(std::string_view code) {
  // An exact, case-sensitive match on the code; the first entry with that code wins.
  for (const BattingStatistic& s : kStatistics)
    if (code == s.code) return &s;
  return nullptr;
}

int FigureOf(const BattingFigures& p, std::string_view code) {
  const BattingStatistic* s = StatisticByCode(code);
  // Name and team have no `of`, so they give 0, as does an unknown code.
  return s && s->of ? s->of(p) : 0;
}

bool IsRate(std::string_view code) {
  const BattingStatistic* s = StatisticByCode(code);
  return s && s->kind == StatisticKind::kRate;
}

std::string SortMenuItem(int key) {
  // The number is always two characters wide, blank-padded, so key 3 gives " 3. Batting Avg.".
  // Keys below 1 still show the number 1, and any key outside 1-17 is labelled "Order of Entry".
  std::string number = std::to_string(key < 1 ? 1 : key);
  if (number.size() < 2) number = " " + number;
  return number + ". " + (key < 1 || key > kStatisticCount ? "Order of Entry" : StatisticOfKey(key).menuName);
}

// Dropping three characters removes the two-character number and its point but keeps the blank
// after them. Key 3 gives " Batting Avg."; key 0 and any out-of-range key give " Order of Entry".
std::string SortCaption(int key) { return SortMenuItem(key < 0 || key > kStatisticCount ? 0 : key).substr(3); }

const std::vector<int>& EnteredCounts() {
  // Skipping kTB leaves eleven counts, AB through E, still in stat-line order.
  static const std::vector<int> counts = [] {
    std::vector<int> c;
    for (int i = 0; i < kStatCount; ++i)
      if (i != kTB) c.push_back(i);
    return c;
  }();
  return counts;
}

const std::vector<int>& ExportedCounts() {
  static const std::vector<int> counts = [] {
    std::vector<int> c = EnteredCounts();
    // Total bases moves from fourth place to the end.
    c.push_back(kTB);
    return c;
  }();
  return counts;
}

const std::vector<const BattingStatistic*>& ExportedRates() {
  // Each code must match a table entry, because StatisticByCode gives nullptr otherwise and that
  // pointer would be stored as it is.
  static const std::vector<const BattingStatistic*> rates = {StatisticByCode("avg"), StatisticByCode("slg"),
                                                             StatisticByCode("obp"), StatisticByCode("ops")};
  return rates;
}

const std::vector<const BattingStatistic*>& LogAddedStatistics() {
  static const std::vector<const BattingStatistic*> added = {StatisticByCode("g"), StatisticByCode("pa"),
                                                             StatisticByCode("hbp"), StatisticByCode("sf"),
                                                             StatisticByCode("sh")};
  return added;
}
