/*
 * Holds the one table of seventeen statistics and the lookups over it by menu key, stat index and
 * code, with the sort menu's text and the lists of counts entered and exported. Lookups by key or
 * count fall back to Name rather than fail; the lookup by code returns null.
 */
#include "model/statistics.h"

namespace {

// Row i holds key i + 1, which StatisticOfKey's indexing relies on.
const std::array<Statistic, kStatisticCount> kStatistics = {{
    {1, "Name", "name", "PLAYER", "Name", kLastNameField, -1, SortRule::kText},
    {2, "Team", "team", "TM", "Team", kTeamField, -1, SortRule::kText},
    {3, "Batting Avg.", "avg", "AVG", "Batting average", kBAField, -1, SortRule::kNumber},
    {4, "Slug Pct.", "slg", "SLG", "Slugging percentage", kSLGField, -1, SortRule::kNumber},
    {5, "On Base Pct.", "obp", "OBP", "On-base percentage", kOBPField, -1, SortRule::kNumber},
    {6, "At Bats", "ab", "AB", "At bats", kCountFields[kAB], kAB, SortRule::kNumber},
    {7, "Runs", "r", "R", "Runs", kCountFields[kR], kR, SortRule::kNumber},
    {8, "Hits", "h", "H", "Hits", kCountFields[kH], kH, SortRule::kNumber},
    {9, "Total Bases", "tb", "TB", "Total bases", kCountFields[kTB], kTB, SortRule::kNumber},
    {10, "Doubles", "2b", "2B", "Doubles", kCountFields[k2B], k2B, SortRule::kNumber},
    {11, "Triples", "3b", "3B", "Triples", kCountFields[k3B], k3B, SortRule::kNumber},
    {12, "Home Runs", "hr", "HR", "Home runs", kCountFields[kHR], kHR, SortRule::kNumber},
    {13, "RBI's", "rbi", "RBI", "RBI", kCountFields[kRBI], kRBI, SortRule::kNumber},
    {14, "Walks", "bb", "BB", "Walks", kCountFields[kBB], kBB, SortRule::kNumber},
    {15, "Strikeouts", "so", "SO", "Strikeouts", kCountFields[kSO], kSO, SortRule::kNumber},
    {16, "Stolen Bases", "sb", "SB", "Stolen bases", kCountFields[kSB], kSB, SortRule::kNumber},
    {17, "Errors", "e", "E", "Errors", kCountFields[kE], kE, SortRule::kNumber},
}};

}  // namespace

const std::array<Statistic, kStatisticCount>& Statistics() { return kStatistics; }

const Statistic& StatisticOfKey(int key) {
  // Any key outside 1-17 gives Name.
  if (key < 1 || key > kStatisticCount) key = 1;
  return kStatistics[static_cast<size_t>(key - 1)];
}

const Statistic& StatisticOfCount(int count) {
  // Name holds count -1, so -1, like any count no row holds, gives Name.
  for (const Statistic& s : kStatistics)
    if (s.count == count) return s;
  return kStatistics[0];
}

const Statistic* StatisticByCode(std::string_view code) {
  // Exact, case-sensitive match on the code.
  for (const Statistic& s : kStatistics)
    if (code == s.code) return &s;
  return nullptr;
}

std::string SortMenuItem(int key) {
  std::string number = std::to_string(key < 1 ? 1 : key);
  // Single digits get a leading space so the dots line up: " 7. Runs", "17. Errors".
  if (number.size() < 2) number = " " + number;
  return number + ". " + (key < 1 || key > kStatisticCount ? "Order of Entry" : StatisticOfKey(key).menuName);
}

// substr(3) drops the number and dot, keeping the space: key 3 gives " 3. Batting Avg.", then "
// Batting Avg.".
std::string SortCaption(int key) { return SortMenuItem(key < 0 || key > kStatisticCount ? 0 : key).substr(3); }

const std::vector<int>& EnteredCounts() {
  // Built once, on the first call.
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
    // Total bases goes last here, whatever its place in the stat line.
    c.push_back(kTB);
    return c;
  }();
  return counts;
}
