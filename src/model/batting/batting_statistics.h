#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/batting/batting_line_layout.h"

// A player as the exports show him: names in UTF-8, his team, his counts
// and his rates in thousandths, worked out as the program does.
struct BattingFigures {
  long record = 0;
  std::string last, first;  // UTF-8, trimmed
  int team = 0;
  std::string teamName;     // UTF-8
  BattingCounts counts;
  // From the game log: games that stand, HBP SF SH, plate appearances.
  int games = 0;
  ExtraCounts extras{};
  int pa = 0;
  // OBP by the official rule (the stat line's when HBP and SF are 0).
  int avg = 0, slg = 0, obp = 0, ops = 0;
};


// Every batting statistic the program knows, each once: the one table that
// the sort menu, the status lines, the commands' options, the exports'
// columns, the leader boards, careers and records, the log's counts and
// the messages are all made from. The sort menu's 17 come first, in its
// order; then those the log adds (G, PA, HBP, SF, SH) and OPS. A second
// kind of figure gets a table of this shape of its own.
enum class SortRule { kText, kNumber };
enum class StatisticKind { kText, kCount, kRate };
struct BattingStatistic {
  int key;               // 1-17, its number in the sort menu; 0 for one it does not sort by
  const char* menuName;  // "Batting Avg."
  const char* code;      // "avg": the command-line, CSV and JSON name
  const char* caption;   // "AVG": a column header, a log's change
  const char* longName;  // "At bats": in messages about a count
  StatField field;       // where it stands in the stat line ({0, 0}: not in it)
  int count;             // its StatIndex, or -1 for name, team, the rates and what the log adds
  SortRule rule;
  StatisticKind kind;    // a name, a count, or a rate in thousandths worked out from counts
  int (*of)(const BattingFigures&);  // its value for a player; nullptr for name and team
};
constexpr int kStatisticCount = 17;  // the sort menu's
const std::vector<BattingStatistic>& BattingStatistics();
// The sort menu's 17, keys 1 to 17.
std::span<const BattingStatistic> SortStatistics();
const BattingStatistic& StatisticOfKey(int key);        // 1-17
const BattingStatistic& StatisticOfCount(int count);    // a StatIndex
const BattingStatistic* StatisticByCode(std::string_view code);  // nullptr when none
// A statistic's value for a player (0 for name and team, or a code it does not know).
int FigureOf(const BattingFigures& p, std::string_view code);
bool IsRate(std::string_view code);

// " 1. Name" ... "17. Errors"; key 0 is the order of entry.
std::string SortMenuItem(int key);
// A sort as the status lines show it: " Batting Avg.", " Order of Entry".
std::string SortCaption(int key);

// The eleven counts a game is entered with (all but total bases), in
// stat-line order: the box score's columns.
const std::vector<int>& EnteredCounts();
// The counts as the exports list them: the entered ones, then total bases.
const std::vector<int>& ExportedCounts();
// The rates as the exports list them: AVG, SLG, OBP, OPS.
const std::vector<const BattingStatistic*>& ExportedRates();
// What the log adds to the stat line: G, PA, HBP, SF, SH.
const std::vector<const BattingStatistic*>& LogAddedStatistics();
