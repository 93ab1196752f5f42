/*
 * Imports one team's season totals from a scoring app's season-stats sheet. ReadSheetRows finds
 * the columns from the section-label row and the column-name row, then reads each player row and
 * the Totals row into Row values. CheckTotals compares the Totals row with the sum of the players'
 * rows. NamesOf turns each row's name into its stored form and checks the row's counts as the game
 * form would. Every stage reports refusals on `err`; only when none is counted does
 * ImportGameChanger build one ImportPlan and pass it to StorePlan, so the sheet is stored whole or
 * not at all.
 */
#include "formats/gamechanger_import.h"

#include <algorithm>
#include <map>
#include <optional>

#include "formats/csv.h"
#include "formats/roster_import.h"
#include "model/batting/batting_line.h"
#include "model/log/game_log.h"
#include "model/log/log_queries.h"
#include "model/league/player_names.h"
#include "model/league/player_record.h"
#include "model/store/change_writes.h"
#include "model/store/record_writes.h"
#include "text/cp437.h"
#include "text/text.h"

namespace {

// The columns read, by section and name, and what each is.
struct Column {
  const char* section;
  const char* name;
};
// The order of kRead must match the enum below, because each enumerator indexes both kRead and
// Row::v. A name is matched only under its own section, so a column elsewhere with a Batting name
// is not taken.
const Column kRead[] = {{"Batting", "GP"},  {"Batting", "PA"},  {"Batting", "AB"}, {"Batting", "R"},   {"Batting", "H"},
                        {"Batting", "2B"},  {"Batting", "3B"},  {"Batting", "HR"}, {"Batting", "RBI"}, {"Batting", "BB"},
                        {"Batting", "SO"},  {"Batting", "SB"},  {"Batting", "HBP"}, {"Batting", "SAC"}, {"Batting", "SF"},
                        {"Batting", "CI"},  {"Fielding", "E"}};
constexpr size_t kColumns = sizeof kRead / sizeof kRead[0];
enum { cGP, cPA, cAB, cR, cH, c2B, c3B, cHR, cRBI, cBB, cSO, cSB, cHBP, cSAC, cSF, cCI, cE };

struct Sheet {
  std::optional<size_t> number, last, first;
  // A field stays unset when the sheet has no such column. Cell then returns "" and Value turns
  // that into 0, so a missing optional column counts as zero.
  std::optional<size_t> at[kColumns];  // where each read column stands
};

struct Row {
  int line = 0;
  std::string last, first;  // UTF-8 as written
  // Indexed by the enum above, with one value per kRead column.
  long v[kColumns] = {};
};

// The section a column is under: the nearest label at or left of it.
Sheet LayoutOf(const CsvLine& labels, const CsvLine& names) {
  // The section carries right from the last non-empty label. Example: "Fielding" over column 30
  // makes column 31, named E, the Fielding E. The first match of each column wins, and Number,
  // Last and First are found under any section.
  Sheet sheet;
  std::string section;
  for (size_t i = 0; i < names.cells.size(); ++i) {
    if (i < labels.cells.size() && !Trim(labels.cells[i]).empty()) section = Trim(labels.cells[i]);
    std::string name = Trim(names.cells[i]);
    if (name == "Number" && !sheet.number) sheet.number = i;
    if (name == "Last" && !sheet.last) sheet.last = i;
    if (name == "First" && !sheet.first) sheet.first = i;
    for (size_t c = 0; c < kColumns; ++c)
      if (!sheet.at[c] && section == kRead[c].section && name == kRead[c].name) sheet.at[c] = i;
  }
  return sheet;
}

// "-" and "N/A" are none; otherwise a whole number from 0 to 99999.
std::optional<long> Value(const std::string& cell) {
  std::string t = Trim(cell);
  // Examples: "", "-" and "N/A" give 0, and "42" gives 42. "-3" and "123456" give no value,
  // because only up to five digits are accepted.
  if (t.empty() || t == "-" || t == "N/A") return 0;
  if (t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stol(t);
}

std::string Cell(const CsvLine& row, std::optional<size_t> at) {
  // A missing column or a row too short to reach it gives an empty cell.
  return at && *at < row.cells.size() ? Trim(row.cells[*at]) : "";
}

bool ReadRow(const CsvLine& row, const Sheet& sheet, Row& r, std::string& why) {
  r.line = row.number;
  r.last = Cell(row, sheet.last);
  r.first = Cell(row, sheet.first);
  for (size_t c = 0; c < kColumns; ++c) {
    std::optional<long> v = Value(Cell(row, sheet.at[c]));
    if (!v) {
      // The reason names the column by its section and name, for example "Batting AB".
      why = std::string(kRead[c].section) + " " + kRead[c].name + " is " + Shown(Cell(row, sheet.at[c]), 12) +
            ", not a count";
      return false;
    }
    r.v[c] = *v;
  }
  return true;
}

std::string Figures(const Row& r) {
  return "PA " + std::to_string(r.v[cPA]) + ", AB " + std::to_string(r.v[cAB]) + " + BB " + std::to_string(r.v[cBB]) +
         " + HBP " + std::to_string(r.v[cHBP]) + " + SAC " + std::to_string(r.v[cSAC]) + " + SF " + std::to_string(r.v[cSF]) +
         " + CI " + std::to_string(r.v[cCI]);
}

// The player rows and the Totals row; refusals on `err`, counted.
int ReadSheetRows(const TextFile& file, std::vector<Row>& players, std::optional<Row>& totals, std::ostream& err) {
  int refused = 0;
  auto refuse = [&](int line, const std::string& why) {
    err << Shown(file.shown) << ":" << line << ": " << why << "\n";
    ++refused;
  };
  std::vector<CsvLine> rows;
  std::string error;
  if (!ReadCsv(file.text, rows, error)) {
    refuse(0, error);
    return refused;
  }
  // Two rows are needed before any player: the labels in row 0 and the column names in row 1.
  if (rows.size() < 2) {
    refuse(1, "expected a row of section labels and a row of column names");
    return refused;
  }
  Sheet sheet = LayoutOf(rows[0], rows[1]);
  // Missing Last, First, PA, AB or H counts as one refusal. The loop runs only while nothing is
  // refused, so no player row is then read.
  if (!sheet.last || !sheet.first || !sheet.at[cAB] || !sheet.at[cH] || !sheet.at[cPA])
    refuse(rows[1].number, "expected the columns Last, First and the Batting section's PA, AB and H");
  // Reading stops after the first refused row, so ReadSheetRows reports at most one refusal.
  for (size_t i = 2; i < rows.size() && refused == 0; ++i) {
    const CsvLine& row = rows[i];
    std::string head = row.cells.empty() ? "" : Trim(row.cells[0]);
    // A row whose first cell begins with Glossary ends the sheet; rows after it are not read.
    if (head.rfind("Glossary", 0) == 0) break;
    if (std::all_of(row.cells.begin(), row.cells.end(), [](const std::string& c) { return Trim(c).empty(); })) continue;
    // The Totals row may be marked in the first cell, the Last column or the Number column. A
    // later Totals row replaces an earlier one.
    bool isTotals = head == "Totals" || Cell(row, sheet.last) == "Totals" || Cell(row, sheet.number) == "Totals";
    Row r;
    std::string why;
    if (!ReadRow(row, sheet, r, why)) {
      refuse(row.number, why);
      continue;
    }
    if (isTotals) {
      totals = r;
      continue;
    }
    if (r.last.empty() && r.first.empty()) refuse(row.number, "a player row names no one");
    else if (r.v[cPA] != r.v[cAB] + r.v[cBB] + r.v[cHBP] + r.v[cSAC] + r.v[cSF] + r.v[cCI])
      refuse(row.number, "PA does not add up: " + Figures(r));
    // The row is kept even when refused. The loop then ends, and the refusal count stops the
    // import.
    players.push_back(r);
  }
  return refused;
}

int CheckTotals(const TextFile& file, const std::vector<Row>& players, const std::optional<Row>& totals, std::ostream& err) {
  if (!totals) {
    err << Shown(file.shown) << ": no Totals row\n";
    return 1;
  }
  int refused = 0;
  for (size_t c = 0; c < kColumns; ++c) {
    if (c == cGP) continue;  // the team's games, not the players' added up
    long sum = 0;
    // Example: players with AB 3 and AB 4 need a Totals AB of 7. Each column that differs is one
    // refusal.
    for (const Row& r : players) sum += r.v[c];
    if (sum != totals->v[c]) {
      err << Shown(file.shown) << ":" << totals->line << ": Totals " << kRead[c].section << " " << kRead[c].name << " is "
          << totals->v[c] << ", the players' rows add up to " << sum << "\n";
      ++refused;
    }
  }
  return refused;
}

// Whether a player of the team has a game entered that stands.

BattingCounts CountsOf(const Row& r) {
  // Only the counts the player file holds are copied; GP, PA, HBP, SAC, SF and CI stay out. Total
  // bases are derived from these counts by TotalBases.
  BattingCounts t;
  t[kAB] = static_cast<int>(r.v[cAB]);
  t[kR] = static_cast<int>(r.v[cR]);
  t[kH] = static_cast<int>(r.v[cH]);
  t[k2B] = static_cast<int>(r.v[c2B]);
  t[k3B] = static_cast<int>(r.v[c3B]);
  t[kHR] = static_cast<int>(r.v[cHR]);
  t[kRBI] = static_cast<int>(r.v[cRBI]);
  t[kBB] = static_cast<int>(r.v[cBB]);
  t[kSO] = static_cast<int>(r.v[cSO]);
  t[kSB] = static_cast<int>(r.v[cSB]);
  t[kE] = static_cast<int>(r.v[cE]);
  t[kTB] = TotalBases(t);
  return t;
}

struct Named {
  std::string last, first;  // as stored
};

// Each row's player as the player file will name him, each row checked as
// the form checks totals; refusals on `err`, counted in `refused`.
std::vector<Named> NamesOf(const League& league, const TextFile& file, const std::vector<Row>& players, int& refused,
                           std::ostream& err) {
  // One Named is pushed for every row, even a refused one, so names[i] stays paired with
  // players[i].
  std::vector<Named> names;
  for (const Row& r : players) {
    std::string why;
    // One name alone is kept as the last name; the player file wants a
    // first name too, as the form does, so it is "-".
    Named n{FormName(r.last.empty() ? r.first : r.last, "last", why), "-"};
    // With both names present, the first name is formed too; with only one, first stays "-".
    if (why.empty() && !r.last.empty() && !r.first.empty()) n.first = FormName(r.first, "first", why);
    // Duplicates are found by comparing the formed names, not the raw cells.
    bool twice = std::any_of(names.begin(), names.end(), [&](const Named& m) { return m.last == n.last && m.first == n.first; });
    if (why.empty() && twice) why = Shown(Cp437ToUtf8(n.last + ", " + n.first)) + " has two rows";
    // As the player file will hold them: the form's checks and its limits.
    if (why.empty()) why = GameLineProblem(league, BattingLine{0, CountsOf(r), ExtraCounts{}});
    if (!why.empty()) {
      err << Shown(file.shown) << ":" << r.line << ": " << why << "\n";
      ++refused;
    }
    names.push_back(n);
  }
  return names;
}

}  // namespace

int ImportGameChanger(League& league, const TextFile& file, const GameChangerImport& options, std::ostream& out,
                      std::ostream& err) {
  std::vector<Row> players;
  std::optional<Row> totals;
  // Totals are compared only when the rows were read without refusal. Names, though, are checked
  // on whatever rows were read, so one run can report both kinds of problem.
  int refused = ReadSheetRows(file, players, totals, err);
  if (refused == 0) refused += CheckTotals(file, players, totals, err);
  std::vector<Named> names = NamesOf(league, file, players, refused, err);
  auto stop = [&](const std::string& why) {
    err << "hitbook: " << Shown(file.shown) << ": " << why << "; nothing was stored\n";
    return 1;
  };
  if (refused > 0) return stop(std::to_string(refused) + " row(s) refused");
  ImportPlan plan;
  // `replace` travels in the plan to StorePlan.
  plan.sheet = ImportedSheet{options.team, {}, options.replace};
  for (size_t i = 0; i < players.size(); ++i)
    plan.sheet->players.push_back({NewPlayer{names[i].last, names[i].first, options.team}, CountsOf(players[i]),
                                   static_cast<int>(players[i].v[cGP]),
                                   ExtraCounts{static_cast<int>(players[i].v[cHBP]), static_cast<int>(players[i].v[cSF]),
                                               static_cast<int>(players[i].v[cSAC])}});
  ImportCounts counts;
  // StorePlan gets the dry-run flag and fills `counts`, whose added figure is reported below.
  if (!StorePlan(league, plan, counts, options.dryRun, file.shown, err)) return 1;
  if (options.dryRun) {
    out << players.size() << " player(s)' totals would be set on team " << options.team << " and " << counts.added
        << " player(s) added; nothing was written.\n";
    return 0;
  }
  out << "Set the season totals of " << players.size() << " player(s) of team " << options.team << " and added "
      << counts.added << " player(s).\n";
  return 0;
}
