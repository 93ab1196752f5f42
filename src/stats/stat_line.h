#pragma once
#include "league/league.h"
#include "league/stat_line_layout.h"
#include <array>
#include <cstdint>
#include <string>

// A player's season figures live only as text: the 76-character stat line.
// The formulas that work them out.
int CheckEnteredStats(const StatCounts& entered);  // 0, 1 or 2

// Averages in thousandths, rounded to the nearest, half-way values up.
int Thousandths(long numerator, long denominator);
std::string FormatAverage(int thousandths);      // " .357", "1.000"
std::string FormatCount(int value, int width);   // right-justified

// The rates of counts in thousandths, as the program works them out; OPS
// is OBP + SLG from the exact fractions, rounded once.
struct Rates {
  int avg = 0, slg = 0, obp = 0, ops = 0;
};
Rates RatesOf(long atBats, long hits, long walks, long totalBases);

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
TeamTable ComputeTeamTotals(const League& league);

// "J. Smith": first initial and the last-name column of a player's line.
std::string PlayerShortName(const std::string& entry);

extern const char* const kHitsMessage;
extern const char* const kAgreeMessage;
