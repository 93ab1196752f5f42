/*
 * Turns the league's stored player lines into UTF-8 figures, with the log's extra counts and the
 * rates worked out. For display, it rewrites a line's OBP by the official rule when the log
 * records a hit-by-pitch or a sacrifice fly.
 */
#include "model/figures/batting_figures.h"

#include "model/log/game_log.h"
#include "model/store/league_files.h"
#include "text/cp437.h"
#include "text/text.h"

std::string Utf8Trimmed(const std::string& cp437) {
  std::string text = Trim(cp437);
  // Control bytes from a damaged file become blanks, as on the screen.
  for (auto& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return Cp437ToUtf8(text);
}

std::vector<BattingFigures> FiguresOf(const League& league, const PlayerExtras& extras) {
  std::vector<BattingFigures> all;
  for (const std::string& line : league.playerLines) {
    BattingFigures p;
    p.record = EntryRecordNumber(line);
    auto it = league.loadedRecords.find(p.record);
    // A record that is not loaded takes its names from the line itself.
    RecordIdentity identity = it != league.loadedRecords.end() ? it->second : line;
    p.last = Utf8Trimmed(IdentityLastName(identity));
    p.first = Utf8Trimmed(IdentityFirstName(identity));
    p.team = ReadField(line, kTeamField);
    // Only a team number from 1 to teamCount gets a team name; any other number leaves it empty.
    if (p.team >= 1 && p.team <= league.teamCount) p.teamName = Utf8Trimmed(league.teamNames[static_cast<size_t>(p.team)]);
    p.counts = ReadStatCounts(line);
    const BattingCounts& c = p.counts;
    if (auto x = extras.find(p.record); x != extras.end()) {
      p.games = x->second.games;
      for (int i = 0; i < 3; ++i) p.extras[i] = x->second.extras[i];
    }
    // Plate appearances are AB + BB + HBP + SF + SH.
    p.pa = c[kAB] + c[kBB] + p.extras[kHBP] + p.extras[kSF] + p.extras[kSH];
    BattingRates r = BattingRatesOf(c[kAB], c[kH], c[kBB], c[kTB], p.extras[kHBP], p.extras[kSF]);
    p.avg = r.avg;
    p.slg = r.slg;
    p.obp = r.obp;
    p.ops = r.ops;
    all.push_back(p);
  }
  return all;
}

const char* const kObpNote = "OBP = (H + BB + HBP) / (AB + BB + HBP + SF)";

std::string ShownLine(const std::string& entry, const PlayerExtras& extras) {
  auto x = extras.find(EntryRecordNumber(entry));
  // With no HBP and no SF the two OBP rules agree, so the line is shown as stored. A line too
  // short to hold every field is also shown as stored.
  if (x == extras.end() || (x->second.extras[kHBP] == 0 && x->second.extras[kSF] == 0)) return entry;
  if (entry.size() < kStatLineLength) return entry;
  BattingCounts c = ReadStatCounts(entry);
  BattingRates r = BattingRatesOf(c[kAB], c[kH], c[kBB], c[kTB], x->second.extras[kHBP], x->second.extras[kSF]);
  std::string shown = entry;
  // For example, AB 150, H 50, BB 10, HBP 2 and SF 3 give 62 / 165 = .3757, so " .376" replaces
  // the stored figure.
  shown.replace(static_cast<size_t>(kOBPField.pos - 1), static_cast<size_t>(kOBPField.width),
                FormatRate(r.obp, RateStyle::kStatLine));
  return shown;
}

bool HasObpExtras(const std::string& entry, const PlayerExtras& extras) {
  auto it = extras.find(EntryRecordNumber(entry));
  return it != extras.end() && (it->second.extras[kHBP] > 0 || it->second.extras[kSF] > 0);
}
