#pragma once
#include <string>

#include "model/batting/batting_line_layout.h"

// A player's season figures live only as text: the 76-character stat line.
// The formulas that work them out, and the one way to start a new line.

// 0 when a game's figures agree, 1 when the hits are fewer than the extra-base
// hits, 2 when at-bats are fewer than hits and strikeouts.
int CheckEnteredStats(const BattingCounts& entered);
// The check's own message ("" for 0).
std::string CheckMessage(int check);
extern const char* const kHitsMessage;
extern const char* const kAgreeMessage;

// Averages in thousandths, rounded to the nearest, half-way values up.
int Thousandths(long numerator, long denominator);
enum class RateStyle {
  kStatLine,  // " .357", "1.000": five places, as the stat line holds it
  kDecimal,   // "0.357", "1.000": for spreadsheets and programs
  kBaseball,  // ".357", "1.000": as box scores and league pages print rates
};
std::string FormatRate(int thousandths, RateStyle style);
std::string FormatCount(int value, int width);  // right-justified

// The rates of counts in thousandths, as the program works them out; OPS
// is OBP + SLG from the exact fractions, rounded once.
struct BattingRates {
  int avg = 0, slg = 0, obp = 0, ops = 0;
};
// On-base percentage as the stat line has it, (H + BB) / (AB + BB); with
// hit-by-pitch and sacrifice flies, the official (H + BB + HBP) / (AB + BB +
// HBP + SF), which is the same when both are 0.
BattingRates BattingRatesOf(long atBats, long hits, long walks, long totalBases, long hitByPitch = 0, long sacrificeFlies = 0);

// A base for each hit, one more for a double, two for a triple, three for a home run.
int TotalBases(const BattingCounts& counts);
// A game's counts with total bases worked out from its hits.
BattingCounts GameCounts(const BattingCounts& entered);
BattingCounts AddGame(const BattingCounts& entered, const BattingCounts& stored);
// Empty when the new totals fit their stat-line fields; otherwise what is wrong.
std::string TotalsOverflow(const BattingCounts& totals);
// Writes totals and averages into columns 17-76 of `line` (name, team and
// anything past column 76 untouched). The caller checked TotalsOverflow.
void ComputeStatLine(const BattingCounts& entered, const BattingCounts& stored, std::string& line);

// A new player's line: his name and team on blank figures.
std::string NewPlayerLine(const std::string& lastName, const std::string& firstName, int teamNumber);
// Puts the name and team columns of a line.
void SetLineIdentity(std::string& line, const std::string& lastName, const std::string& firstName, int teamNumber);

// "J. Smith": first initial and the last-name column of a player's line.
std::string PlayerShortName(const std::string& entry);
