#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/stat_line_layout.h"

// The program's 17 statistics, in the sort menu's order: the one table that
// the sort menu, the status lines, the commands' options, the exports'
// columns, the log's counts and the messages are all made from.
enum class SortRule { kText, kNumber };
struct Statistic {
  int key;               // 1-17, its number in the sort menu
  const char* menuName;  // "Batting Avg."
  const char* code;      // "avg": the command-line, CSV and JSON name
  const char* caption;   // "AVG": a column header, a log's change
  const char* longName;  // "At bats": in messages about a count
  StatField field;       // where it stands in the stat line
  int count;             // its StatIndex, or -1 for name, team and the rates
  SortRule rule;
};
constexpr int kStatisticCount = 17;
const std::array<Statistic, kStatisticCount>& Statistics();
const Statistic& StatisticOfKey(int key);        // 1-17
const Statistic& StatisticOfCount(int count);    // a StatIndex
const Statistic* StatisticByCode(std::string_view code);  // nullptr when none

// " 1. Name" ... "17. Errors"; key 0 is the order of entry.
std::string SortMenuItem(int key);
// A sort as the status lines show it: " Batting Avg.", " Order of Entry".
std::string SortCaption(int key);

// The eleven counts a game is entered with (all but total bases), in
// stat-line order: the box score's columns.
const std::vector<int>& EnteredCounts();
// The counts as the exports list them: the entered ones, then total bases.
const std::vector<int>& ExportedCounts();
