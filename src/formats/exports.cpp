/*
 * Writes the league's batting figures as CSV or as a JSON document. Both take their players from
 * Qualified, which builds each player's figures with FiguresOf and ExtraFiguresOf and keeps those
 * with enough at-bats. Both write the columns in the order of ExportedCounts, then ExportedRates,
 * then LogAddedStatistics.
 */
#include "formats/exports.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "formats/csv.h"
#include "model/league/dates.h"
#include "model/log/game_log.h"
#include "model/log/log_queries.h"
#include "model/seasons/league_rules.h"
#include "model/seasons/standings.h"
#include "model/batting/batting_line.h"
#include "model/batting/batting_statistics.h"
#include "model/figures/batting_figures.h"
#include "model/figures/team_totals.h"
#include "text/text.h"

namespace {

std::vector<BattingFigures> Qualified(const League& league, int minAtBats) {
  // Players are kept in the order FiguresOf returns them.
  std::vector<BattingFigures> all = FiguresOf(league, ExtraFiguresOf(league)), kept;
  for (auto& p : all)
    if (p.counts[kAB] >= minAtBats) kept.push_back(p);
  return kept;
}

}  // namespace

std::string ExportCsv(const League& league, int minAtBats) {
  std::vector<std::string> header = {"last", "first", "team", "team_name"};
  // The header and every row walk the same three lists in the same order, which keeps each value
  // under its column.
  for (int c : ExportedCounts()) header.push_back(StatisticOfCount(c).code);
  for (const BattingStatistic* r : ExportedRates()) header.push_back(r->code);
  for (const BattingStatistic* s : LogAddedStatistics()) header.push_back(s->code);
  std::string out = CsvRow(header);
  for (auto& p : Qualified(league, minAtBats)) {
    // The team is written both as its number and as its name. The CSV has no record column, while
    // the JSON has a record field but no team_name.
    std::vector<std::string> row = {p.last, p.first, std::to_string(p.team), p.teamName};
    for (int c : ExportedCounts()) row.push_back(std::to_string(p.counts[c]));
    // Rates are written as decimal-style text here, whereas the JSON export writes them as
    // numbers.
    for (const BattingStatistic* r : ExportedRates()) row.push_back(FormatRate(r->of(p), RateStyle::kDecimal));
    for (const BattingStatistic* s : LogAddedStatistics()) row.push_back(std::to_string(s->of(p)));
    out += CsvRow(row);
  }
  return out;
}

std::string ExportJson(const League& league, int minAtBats, CalendarDate date) {
  nlohmann::ordered_json doc;
  doc["league"] = Utf8Trimmed(league.name);
  doc["date"] = IsoDate(date);
  doc["teams"] = nlohmann::ordered_json::array();
  // Teams are numbered from 1, so the name arrays are read from index 1 up to teamCount.
  for (int t = 1; t <= league.teamCount; ++t)
    doc["teams"].push_back({{"number", t},
                            {"name", Utf8Trimmed(league.teamNames[static_cast<size_t>(t)])},
                            {"coach", Utf8Trimmed(league.coachNames[static_cast<size_t>(t)])}});
  doc["players"] = nlohmann::ordered_json::array();
  for (auto& p : Qualified(league, minAtBats)) {
    nlohmann::ordered_json j = {{"record", p.record}, {"last", p.last}, {"first", p.first}, {"team", p.team}};
    for (int c : ExportedCounts()) j[StatisticOfCount(c).code] = p.counts[c];
    // Each rate is written as of() divided by 1000.0, so a value of 345 becomes 0.345.
    for (const BattingStatistic* r : ExportedRates()) j[r->code] = r->of(p) / 1000.0;
    for (const BattingStatistic* s : LogAddedStatistics()) j[s->code] = s->of(p);
    doc["players"].push_back(j);
  }
  return doc.dump(2) + "\n";
}

