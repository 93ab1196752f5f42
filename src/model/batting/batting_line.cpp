/*
 * Builds and updates a player's 76-column stat line: identity fields from names and team, counts
 * from an entered game added to stored totals, and rates rounded to thousandths. CheckEnteredStats
 * and TotalsOverflow vet the input before ComputeStatLine writes the summed counts and the
 * average, slugging and on-base rates into their fixed fields.
 */
#include "model/batting/batting_line.h"

#include <cstdio>

#include "model/batting/batting_statistics.h"
#include "text/text.h"


const char* const kHitsMessage = "Total Hits can't be less than 2b + 3b+ HR.";
const char* const kAgreeMessage = "At Bats, Hits and Strikeouts Don't Agree.";

namespace {
const std::string kStatLineTemplate =
    "             00  .000  .000  .000   0   0   0   0  0  0  0   0   0   0  0  0";
}  // namespace

void SetLineIdentity(std::string& line, const std::string& lastName, const std::string& firstName, int teamNumber) {
  WriteField(line, kLastNameField, lastName);
  WriteField(line, kInitialField, firstName.substr(0, 1));
  char team[8];
  // The team goes in as two digits of its value mod 100: 7 gives "07", 112 gives "12".
  std::snprintf(team, sizeof team, "%02d", teamNumber % 100);
  WriteField(line, kTeamField, team);
}

std::string NewPlayerLine(const std::string& lastName, const std::string& firstName, int teamNumber) {
  std::string line = kStatLineTemplate;
  SetLineIdentity(line, lastName, firstName, teamNumber);
  return line;
}

std::string CheckMessage(int check) { return check == 1 ? kHitsMessage : check == 2 ? kAgreeMessage : ""; }

std::string PlayerShortName(const std::string& entry) {
  return std::string(FieldText(entry, kInitialField)) + ". " + RightTrim(std::string(FieldText(entry, kLastNameField)));
}

int CheckEnteredStats(const BattingCounts& e) {
  int result = 0;
  if (e[k2B] + e[k3B] + e[kHR] > e[kH]) result = 1;
  // The second test overrides the first, so input failing both returns 2; the codes match
  // CheckMessage.
  if (e[kSO] + e[kH] > e[kAB]) result = 2;
  return result;
}

int Thousandths(long numerator, long denominator) {
  if (denominator <= 0) return 0;
  // Rounds numerator * 1000 / denominator half up using integers only: 1/3 gives 333, 2/3 gives
  // 667, 1/16 gives 63; a denominator of 0 or less gives 0.
  return static_cast<int>((numerator * 2000 + denominator) / (2 * denominator));
}

std::string FormatRate(int thousandths, RateStyle style) {
  if (thousandths < 0) thousandths = 0;
  std::string frac = std::to_string(thousandths % 1000);
  frac.insert(0, 3 - frac.size(), '0');
  // kBaseball drops the leading digit below 1.000 (333 gives ".333"), kStatLine puts a space there
  // (" .333") and kDecimal writes 0 ("0.333"); 1250 gives "1.250" in every style.
  if (style == RateStyle::kBaseball && thousandths < 1000) return "." + frac;
  std::string whole = thousandths >= 1000 || style == RateStyle::kDecimal ? std::to_string(thousandths / 1000) : " ";
  return whole + "." + frac;
}

std::string FormatCount(int value, int width) {
  std::string s = std::to_string(value);
  // Right-aligned and never cut, so a value wider than width comes back longer.
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

BattingRates BattingRatesOf(long ab, long h, long bb, long tb, long hbp, long sf) {
  BattingRates r;
  const long onBase = h + bb + hbp, chances = ab + bb + hbp + sf;
  r.avg = ab > 0 ? Thousandths(h, ab) : 0;
  r.slg = ab > 0 ? Thousandths(tb, ab) : 0;
  r.obp = onBase > 0 ? Thousandths(onBase, chances) : 0;
  // OPS is summed over one common denominator and rounded once: ab 3, h 1, bb 1, tb 1 gives (2 * 3
  // + 1 * 4) / 12, which is 833; without at bats or chances it falls back to obp + slg.
  r.ops = ab > 0 && chances > 0 ? Thousandths(onBase * ab + tb * chances, chances * ab) : r.obp + r.slg;
  return r;
}

// Each hit counts one base and extra-base hits add the rest: 3 hits including a double and a home
// run give 3 + 1 + 3 = 7.
int TotalBases(const BattingCounts& c) { return c[kH] + c[k2B] + 2 * c[k3B] + 3 * c[kHR]; }

BattingCounts GameCounts(const BattingCounts& entered) {
  BattingCounts g = entered;
  g[kTB] = TotalBases(entered);
  return g;
}

BattingCounts AddGame(const BattingCounts& entered, const BattingCounts& stored) {
  BattingCounts game = GameCounts(entered), t;
  for (int i = 0; i < kStatCount; ++i) t[i] = game[i] + stored[i];
  return t;
}

std::string TotalsOverflow(const BattingCounts& totals) {
  for (int i = 0; i < kStatCount; ++i) {
    int width = kCountFields[static_cast<size_t>(i)].width;
    // A three-wide field holds up to 999, any other width 99; the first stat found too large or
    // below zero is reported.
    int max = width == 3 ? 999 : 99;
    if (totals[i] > max)
      return std::string(StatisticOfCount(i).longName) + " would be " + std::to_string(totals[i]) + ", more than " +
             std::to_string(max) + " fits.";
    if (totals[i] < 0) return std::string(StatisticOfCount(i).longName) + " would be below zero.";
  }
  return "";
}

void ComputeStatLine(const BattingCounts& entered, const BattingCounts& stored, std::string& line) {
  BattingCounts t = AddGame(entered, stored);
  if (line.size() < 76) line.resize(76, ' ');
  auto put = [&](StatField f, const std::string& text) {
    // Positions are 1-based, and only the last width characters are written, so a too-long value
    // cannot spill into the next field.
    line.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), text.substr(text.size() - static_cast<size_t>(f.width)));
  };
  for (int i = 0; i < kStatCount; ++i) {
    StatField f = kCountFields[static_cast<size_t>(i)];
    put(f, FormatCount(t[i], f.width));
  }
  // Only at bats, hits, walks and total bases are passed; the other two arguments take their
  // declared defaults.
  BattingRates r = BattingRatesOf(t[kAB], t[kH], t[kBB], t[kTB]);
  put(kBAField, FormatRate(r.avg, RateStyle::kStatLine));
  put(kSLGField, FormatRate(r.slg, RateStyle::kStatLine));
  put(kOBPField, FormatRate(r.obp, RateStyle::kStatLine));
}

