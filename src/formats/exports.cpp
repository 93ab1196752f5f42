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
#include "model/dates.h"
#include "model/game_log.h"
#include "model/log_queries.h"
#include "model/league_rules.h"
#include "model/standings.h"
#include "model/stat_line.h"
#include "model/statistics.h"
#include "model/player_figures.h"
#include "model/team_totals.h"
#include "text/text.h"

const std::vector<std::string>& LogColumns() {
  static const std::vector<std::string> columns = {"g", "pa", "hbp", "sf", "sh"};
  return columns;
}

std::vector<int> LogFigures(const PlayerFigures& p) {
  return {p.games, p.pa, p.extras[kHBP], p.extras[kSF], p.extras[kSH]};
}

namespace {

std::vector<PlayerFigures> Qualified(const League& league, int minAtBats) {
  std::vector<PlayerFigures> all = FiguresOf(league, ExtraFiguresOf(league)), kept;
  for (auto& p : all)
    if (p.counts[kAB] >= minAtBats) kept.push_back(p);
  return kept;
}

}  // namespace

std::string ExportCsv(const League& league, int minAtBats) {
  std::vector<std::string> header = {"last", "first", "team", "team_name"};
  for (int c : ExportedCounts()) header.push_back(StatisticOfCount(c).code);
  for (const char* r : {"avg", "slg", "obp", "ops"}) header.push_back(r);
  for (const std::string& c : LogColumns()) header.push_back(c);
  std::string out = CsvRow(header);
  for (auto& p : Qualified(league, minAtBats)) {
    std::vector<std::string> row = {p.last, p.first, std::to_string(p.team), p.teamName};
    for (int c : ExportedCounts()) row.push_back(std::to_string(p.counts[c]));
    for (int r : {p.avg, p.slg, p.obp, p.ops}) row.push_back(FormatRate(r, RateStyle::kDecimal));
    for (int v : LogFigures(p)) row.push_back(std::to_string(v));
    out += CsvRow(row);
  }
  return out;
}

std::string ExportJson(const League& league, int minAtBats, CalendarDate date) {
  nlohmann::ordered_json doc;
  doc["league"] = Utf8Trimmed(league.name);
  doc["date"] = IsoDate(date);
  doc["teams"] = nlohmann::ordered_json::array();
  for (int t = 1; t <= league.teamCount; ++t)
    doc["teams"].push_back({{"number", t},
                            {"name", Utf8Trimmed(league.teamNames[static_cast<size_t>(t)])},
                            {"coach", Utf8Trimmed(league.coachNames[static_cast<size_t>(t)])}});
  doc["players"] = nlohmann::ordered_json::array();
  for (auto& p : Qualified(league, minAtBats)) {
    nlohmann::ordered_json j = {{"record", p.record}, {"last", p.last}, {"first", p.first}, {"team", p.team}};
    for (int c : ExportedCounts()) j[StatisticOfCount(c).code] = p.counts[c];
    j["avg"] = p.avg / 1000.0;
    j["slg"] = p.slg / 1000.0;
    j["obp"] = p.obp / 1000.0;
    j["ops"] = p.ops / 1000.0;
    std::vector<int> fromLog = LogFigures(p);
    for (size_t i = 0; i < fromLog.size(); ++i) j[LogColumns()[i]] = fromLog[i];
    doc["players"].push_back(j);
  }
  return doc.dump(2) + "\n";
}

