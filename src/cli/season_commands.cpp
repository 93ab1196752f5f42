/*
 * Runs the season, career and records commands, writing text, CSV or JSON to `out`.
 * SeasonNewCommand and ListSeasonsCommand format the results of StartNewSeason and ListSeasons
 * directly. CareerCommand and RecordsCommand build rows of strings and hand them to WriteTable,
 * which chooses the format. CareerCells fills each career row in the order set by kCareerCounts
 * and then ExportedRates, so any header for those rows must follow the same order. Refusals go to
 * `err` with a "hitbook: " prefix and return 1.
 */
#include "cli/season_commands.h"

#include <algorithm>
#include <set>
#include <nlohmann/json.hpp>

#include "formats/csv.h"
#include "model/seasons/careers.h"
#include "model/league/player_names.h"
#include "model/seasons/seasons.h"
#include "model/batting/batting_statistics.h"
#include "model/batting/batting_line.h"
#include "text/text.h"

// The league is only read here. The player count reported comes from the league returned in
// StartNewSeason's result, not from `league`.
int SeasonNewCommand(const League& league, const std::string& name, std::ostream& out, std::ostream& err) {
  SeasonStart start = StartNewSeason(league, name);
  if (!start.result.ok()) {
    err << "hitbook: " << start.result.why << "\n";
    return 1;
  }
  out << "Season " << start.season << " is closed and kept in "
      << SeasonFolder(league.home, league.fileName, start.season) << "; the new season starts with "
      << start.result.league.PlayerCount() << " player(s).\n";
  return 0;
}

void ListSeasonsCommand(const League& league, const std::string& format, std::ostream& out) {
  std::vector<SeasonSummary> seasons = ListSeasons(league);
  // Any format other than json or csv falls through to the text table. In JSON and CSV an empty
  // first or last date stays empty; only the text table shows it as "-".
  if (format == "json") {
    nlohmann::ordered_json doc = nlohmann::ordered_json::array();
    for (const SeasonSummary& s : seasons)
      doc.push_back({{"season", s.name}, {"open", s.open}, {"first", s.first}, {"last", s.last},
                     {"games", s.games}, {"players", s.players}});
    out << doc.dump(2) << "\n";
    return;
  }
  if (format == "csv") {
    out << CsvRow({"season", "open", "first", "last", "games", "players"});
    for (const SeasonSummary& s : seasons)
      out << CsvRow({s.name, s.open ? "yes" : "no", s.first, s.last, std::to_string(s.games), std::to_string(s.players)});
    return;
  }
  out << Padded("Season", 22) << Padded("First", 12) << Padded("Last", 12) << Padded("Games", 7) << "Players\n";
  for (const SeasonSummary& s : seasons)
    out << Padded(s.name, 22) << Padded(s.first.empty() ? "-" : s.first, 12) << Padded(s.last.empty() ? "-" : s.last, 12)
        << Padded(std::to_string(s.games), 7) << s.players << "\n";
}

namespace {

// The count columns of the career table, in order. CareerCells and CareerCommand's header both
// walk this array, so adding or moving a code changes both together.
const char* const kCareerCounts[] = {"g", "pa", "ab", "r", "h", "2b", "3b", "hr", "rbi", "bb", "so", "sb", "e",
                                     "hbp", "sf", "sh", "tb"};

// One row is the label, the seasons, the teams, the 17 counts, then each rate from ExportedRates
// in decimal style. Its length must match CareerCommand's header, because WriteTable reads each
// cell by header position.
std::vector<std::string> CareerCells(const std::string& label, int seasons, const std::string& teams,
                                     const BattingFigures& p) {
  std::vector<std::string> row = {label, std::to_string(seasons), teams};
  for (const char* code : kCareerCounts) row.push_back(std::to_string(FigureOf(p, code)));
  for (const BattingStatistic* r : ExportedRates()) row.push_back(FormatRate(r->of(p), RateStyle::kDecimal));
  return row;
}

// Example: {"A","B","C"} gives "A; B; C", and an empty vector gives "".
std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

void WriteTable(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
                const std::string& format, std::ostream& out) {
  if (format == "csv") {
    out << CsvRow(header);
    for (const auto& r : rows) out << CsvRow(r);
    return;
  }
  if (format == "json") {
    nlohmann::ordered_json doc = nlohmann::ordered_json::array();
    for (const auto& r : rows) {
      nlohmann::ordered_json j;
      for (size_t i = 0; i < header.size(); ++i) {
        // Figures are numbers; names, seasons, teams and ranks ("1T") stay text,
        // whatever they look like (a season named 2025).
        static const std::set<std::string> kText = {"player", "season", "teams", "team", "stat", "kind", "rank"};
        // A cell becomes a number when its column is not in kText and it is not empty. A dot makes
        // it a double, so ".345" becomes 0.345, while "12" becomes the integer 12. Empty cells
        // stay "" strings.
        bool number = !kText.count(header[i]) && !r[i].empty();
        if (number && r[i].find('.') != std::string::npos) j[header[i]] = std::stod(r[i]);
        else if (number) j[header[i]] = std::stol(r[i]);
        else j[header[i]] = r[i];
      }
      doc.push_back(j);
    }
    out << doc.dump(2) << "\n";
    return;
  }
  // Each column is as wide as its widest cell or header, plus two spaces. RightTrim drops the
  // padding after the last cell.
  std::vector<size_t> width(header.size());
  for (size_t i = 0; i < header.size(); ++i) width[i] = header[i].size();
  for (const auto& r : rows)
    for (size_t i = 0; i < r.size(); ++i) width[i] = std::max(width[i], r[i].size());
  auto line = [&](const std::vector<std::string>& cells) {
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) text += Padded(cells[i], width[i] + 2);
    out << RightTrim(text) << "\n";
  };
  line(header);
  for (const auto& r : rows) line(r);
}

}  // namespace

int CareerCommand(const League& league, const CareerOptions& o, std::ostream& out, std::ostream& err) {
  std::vector<Career> careers = CareersOf(league);
  std::vector<std::string> header = {"player", "seasons", "teams"};
  for (const char* code : kCareerCounts) header.push_back(code);
  // These four names label the ExportedRates cells that CareerCells writes. They must be as many
  // as ExportedRates yields, and in the same order.
  for (const char* code : {"avg", "slg", "obp", "ops"}) header.push_back(code);
  std::vector<std::vector<std::string>> rows;
  if (!o.player.empty()) {
    const std::string wanted = Utf8NameKey(o.player);
    const Career* found = nullptr;
    // The loop has no break, so when two careers share the key, the last one in CareersOf's order
    // is shown.
    for (const Career& c : careers)
      if (Utf8NameKey(c.last + ", " + c.first) == wanted) found = &c;
    if (!found) {
      err << "hitbook: no player " << Shown(o.player) << " in any season\n";
      return 1;
    }
    // A player's table has one row per season, with seasons set to 1 and that season's team. A
    // final "career" row follows, with his totals and every team joined.
    header[0] = "season";
    for (const SeasonFigures& s : found->seasons)
      rows.push_back(CareerCells(s.season, 1, s.figures.teamName, s.figures));
    rows.push_back(CareerCells("career", static_cast<int>(found->seasons.size()), Joined(found->teams), found->total));
    WriteTable(header, rows, o.format, out);
    return 0;
  }
  std::vector<const Career*> shown;
  for (const Career& c : careers)
    if (c.total.pa >= o.minPa) shown.push_back(&c);
  if (!o.sort.empty()) {
    bool byName = o.sort == "name";
    // Without an explicit order, names sort A to Z and figures sort from highest down. Any order
    // other than "desc" means ascending. Example: sort "hr" with no order puts the most home runs
    // first. stable_sort keeps CareersOf's order among ties, and with no sort that order stands as
    // it is.
    bool descending = o.order.empty() ? !byName : o.order == "desc";
    std::stable_sort(shown.begin(), shown.end(), [&](const Career* a, const Career* b) {
      if (byName) {
        std::string ka = Utf8NameKey(a->last + ", " + a->first), kb = Utf8NameKey(b->last + ", " + b->first);
        return descending ? kb < ka : ka < kb;
      }
      int fa = FigureOf(a->total, o.sort), fb = FigureOf(b->total, o.sort);
      return descending ? fa > fb : fa < fb;
    });
  }
  for (const Career* c : shown)
    rows.push_back(CareerCells(c->last + ", " + c->first, static_cast<int>(c->seasons.size()), Joined(c->teams), c->total));
  WriteTable(header, rows, o.format, out);
  return 0;
}

void RecordsCommand(const League& league, const std::string& format, std::ostream& out) {
  std::vector<std::vector<std::string>> rows;
  for (const LeagueRecord& r : LeagueRecords(CareersOf(league))) {
    // Rates become decimal text, so WriteTable's JSON turns them into doubles, while counts become
    // whole numbers. A tied rank gets a trailing "T", as in "2T", and stays text because "rank" is
    // in kText.
    bool rate = IsRate(r.stat);
    std::string value = rate ? FormatRate(r.value, RateStyle::kDecimal) : std::to_string(r.value);
    rows.push_back({r.stat, r.career ? "career" : "season", std::to_string(r.rank) + (r.tied ? "T" : ""), r.player,
                    value, r.season, r.team});
  }
  WriteTable({"stat", "kind", "rank", "player", "value", "season", "team"}, rows, format, out);
}
