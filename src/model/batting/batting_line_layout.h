#pragma once
#include <array>
#include <string>
#include <string_view>

// Where each figure stands in the 76-character stat line: the one table that
// every reader and writer of a stat-line column uses.
// The twelve counts in stat-line order: AB, R, H, TB, 2B, 3B, HR, RBI, BB, SO, SB, E.
enum StatIndex { kAB, kR, kH, kTB, k2B, k3B, kHR, kRBI, kBB, kSO, kSB, kE, kStatCount };

struct BattingCounts {
  std::array<int, kStatCount> v{};
  int& operator[](int i) { return v[static_cast<size_t>(i)]; }
  int operator[](int i) const { return v[static_cast<size_t>(i)]; }
};

// What a score book keeps of a player's game beyond the stat line.
enum ExtraIndex { kHBP, kSF, kSH, kExtraCount };
// A game's counts beyond the stat line, by ExtraIndex, or the sums of them.
using ExtraCounts = std::array<int, kExtraCount>;

struct StatField {
  int pos;    // 1-based first column
  int width;
};
constexpr StatField kLastNameField{1, 10}, kInitialField{12, 1}, kTeamField{14, 2}, kBAField{17, 5},
    kSLGField{23, 5}, kOBPField{29, 5};
constexpr int kStatLineLength = 76;
// The twelve counts' columns, in stat-line order.
inline constexpr std::array<StatField, kStatCount> kCountFields = {{
    {35, 3}, {39, 3}, {43, 3}, {47, 3}, {51, 2}, {54, 2}, {57, 2}, {60, 3}, {64, 3}, {68, 3}, {72, 2}, {75, 2},
}};

// The text of a field, as it stands in the line.
std::string_view FieldText(const std::string& line, StatField f);
// The number in a field as BASIC's VAL reads it: blanks skipped, stops at
// the first character that cannot continue the number.
int ReadNumber(std::string_view text);
int ReadField(const std::string& line, StatField f);
BattingCounts ReadStatCounts(const std::string& line);
// Whether any count is not nought.
bool AnyFigure(const BattingCounts& counts);
// Puts `text`, cut or blank-filled to the field's width, into the line.
void WriteField(std::string& line, StatField f, const std::string& text);
