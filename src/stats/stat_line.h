#pragma once
#include <array>
#include <cstdint>
#include <string>

// A player's season figures live only as text: the 76-character stat line.
// The twelve counts in stat-line order: AB, R, H, TB, 2B, 3B, HR, RBI, BB, SO, SB, E.
enum StatIndex { kAB, kR, kH, kTB, k2B, k3B, kHR, kRBI, kBB, kSO, kSB, kE, kStatCount };

struct StatCounts {
  std::array<int, kStatCount> v{};
  int& operator[](int i) { return v[static_cast<size_t>(i)]; }
  int operator[](int i) const { return v[static_cast<size_t>(i)]; }
};

struct StatField {
  int pos;    // 1-based first column
  int width;
};
extern const std::array<StatField, kStatCount> kCountFields;
constexpr StatField kBAField{17, 5}, kSLGField{23, 5}, kOBPField{29, 5}, kTeamField{14, 2};

// The number in a field as BASIC's VAL reads it: blanks skipped, stops at
// the first character that cannot continue the number.
int ReadNumber(std::string_view text);
int ReadField(const std::string& line, StatField f);
StatCounts ReadStatCounts(const std::string& line);
int CheckEnteredStats(const StatCounts& entered);  // 0, 1 or 2

// Averages in thousandths, rounded to the nearest, half-way values up.
int Thousandths(long numerator, long denominator);
std::string FormatAverage(int thousandths);      // " .357", "1.000"
std::string FormatCount(int value, int width);   // right-justified

StatCounts AddGame(const StatCounts& entered, const StatCounts& stored);
// Empty when the new totals fit their stat-line fields; otherwise what is wrong.
std::string TotalsOverflow(const StatCounts& totals);
// Writes totals and averages into columns 17-76 of `line` (name, team and
// anything past column 76 untouched). The caller checked TotalsOverflow.
void ComputeStatLine(const StatCounts& entered, const StatCounts& stored, std::string& line);

struct TeamTotals {
  std::array<int32_t, kStatCount> v{};
  int ba = 0, obp = 0, slg = 0;  // thousandths
};
using TeamTable = std::array<TeamTotals, 13>;
TeamTable ComputeTeamTotals();

// "J. Smith": first initial and the last-name column of a player's line.
std::string PlayerShortName(const std::string& entry);

extern const char* const kHitsMessage;
extern const char* const kAgreeMessage;
