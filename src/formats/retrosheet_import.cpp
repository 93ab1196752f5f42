/*
 * Imports box scores from a Retrosheet file, storing each game side whose team code is mapped in
 * options.teams. ReadGames splits the file into Game values, gathering names, runs by inning,
 * batting lines and errors for each game. RosterNames reads the roster files into names by player
 * id. BoxesOf turns each mapped side into a Box of named batting lines, and CheckLines tests each
 * line, and each player's lines together, as the game form would. All stages count refusals in one
 * Refusals value, and nothing goes to StorePlan unless that count is zero.
 */
#include "formats/retrosheet_import.h"

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>

#include "formats/csv.h"
#include "formats/roster_import.h"
#include "model/batting/batting_line.h"
#include "model/league/dates.h"
#include "model/log/game_log.h"
#include "model/log/log_queries.h"
#include "model/league/player_names.h"
#include "model/store/change_writes.h"
#include "model/store/record_writes.h"
#include "model/seasons/standings.h"
#include "text/cp437.h"
#include "text/text.h"

namespace {

struct Where {
  std::string file;
  int line = 0;
  std::string Text() const { return Shown(file) + ":" + std::to_string(line); }
};

// E and TB are not read from the bline record; BoxesOf fills them in later.
struct Batting {
  std::string id;
  Where where;
  BattingCounts counts;  // AB R H TB 2B 3B HR RBI BB SO SB E
  ExtraCounts extras{};
};

struct Side {
  std::string code;
  int runs = 0;
  // Whether a line record was read for this side. The runs stand only when both sides have one.
  bool line = false;
  std::vector<Batting> batting;
};

struct Game {
  Where where;
  std::string id, date;
  Side sides[2];
  std::map<std::pair<int, std::string>, int> errors;  // (side, id) -> E
  std::map<std::string, std::string> names;           // id -> "First Last"
};

struct Refusals {
  std::ostream& err;
  int count = 0;
  // Each refusal is printed at once and counted, and callers keep reading, so one run reports
  // every problem.
  void Add(const Where& w, const std::string& why) {
    err << w.Text() << ": " << why << "\n";
    ++count;
  }
};

// A count of the file: a whole number from 0 to 999.
std::optional<int> Count(const std::string& cell) {
  std::string t = Trim(cell);
  // Example: "7" gives 7, while "", "1000" and "-1" give no value.
  if (t.empty() || t.size() > 3 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(t);
}

// The counts of a stat,bline record: ab r h 2b 3b hr rbi sh sf hbp bb ibb k sb cs gidp int.
bool ReadBline(const CsvLine& row, Batting& b, std::string& why) {
  if (row.cells.size() < 23) {
    why = "a bline record has 23 fields: stat,bline,id,side,pos,seq and 17 counts";
    return false;
  }
  std::vector<int> n;
  // Fields 7 to 23 (indexes 6 to 22) are the 17 counts. Each must be a valid count, even one that
  // is not kept.
  for (size_t i = 6; i < 23; ++i) {
    std::optional<int> v = Count(row.cells[i]);
    if (!v) {
      why = "field " + std::to_string(i + 1) + " is not a count from 0 to 999";
      return false;
    }
    n.push_back(*v);
  }
  b.id = Trim(row.cells[2]);
  b.counts[kAB] = n[0];
  b.counts[kR] = n[1];
  b.counts[kH] = n[2];
  b.counts[k2B] = n[3];
  b.counts[k3B] = n[4];
  b.counts[kHR] = n[5];
  b.counts[kRBI] = n[6];
  b.extras[kSH] = n[7];
  b.extras[kSF] = n[8];
  b.extras[kHBP] = n[9];
  // n[11], the intentional walks, is not added again. n[14] to n[16] (cs, gidp, int) are checked
  // but not kept.
  b.counts[kBB] = n[10];  // intentional walks are among them
  b.counts[kSO] = n[12];
  b.counts[kSB] = n[13];
  return true;
}

std::optional<int> SideOf(const std::string& cell) {
  std::string t = Trim(cell);
  if (t == "0") return 0;
  if (t == "1") return 1;
  return std::nullopt;
}

bool ReadInfo(const std::string& key, const std::string& value, Game& g, std::string& why) {
  if (key == "date") {
    std::string d = value;
    // Slashes become dashes before ParseIsoDate, and the dashed form is what is stored. Info keys
    // not handled here are ignored and still count as read.
    std::replace(d.begin(), d.end(), '/', '-');
    if (!ParseIsoDate(d)) {
      why = "the date " + Shown(value, 20) + " is not a real date, YYYY/MM/DD";
      return false;
    }
    g.date = d;
  } else if (key == "visteam") {
    g.sides[0].code = value;
  } else if (key == "hometeam") {
    g.sides[1].code = value;
  }
  return true;
}

// A line record: a side's runs by inning, x for one not played.
bool ReadLine(const CsvLine& row, Game& g, std::string& why) {
  std::optional<int> side = row.cells.size() > 1 ? SideOf(row.cells[1]) : std::nullopt;
  if (!side) {
    why = "a line record is line,side,runs by inning";
    return false;
  }
  for (size_t i = 2; i < row.cells.size(); ++i) {
    // A cell at index 2 is inning 1. Example: cells 0, 2 and x after the side give 2 runs. A
    // second line record for the same side adds to its runs.
    if (LowerAscii(Trim(row.cells[i])) == "x") continue;
    std::optional<int> runs = Count(row.cells[i]);
    if (!runs) {
      why = "inning " + std::to_string(i - 1) + " is not a count of runs (or x)";
      return false;
    }
    g.sides[*side].runs += *runs;
  }
  g.sides[*side].line = true;
  return true;
}

// One record of a game; false with `why` when it cannot be read.
bool ReadRecord(const CsvLine& row, const Where& where, Game& g, std::string& why) {
  // ReadGames skips rows whose first cell is empty, so cells[0] exists. The kind is compared
  // untrimmed while the other fields are trimmed. Kinds not handled here are accepted and ignored.
  const std::string kind = row.cells[0];
  auto cell = [&](size_t i) { return i < row.cells.size() ? Trim(row.cells[i]) : std::string(); };
  if (kind == "info") {
    return ReadInfo(cell(1), cell(2), g, why);
  } else if (kind == "start" || kind == "sub") {
    if (row.cells.size() < 4 || !SideOf(row.cells[3])) {
      why = "a " + kind + " record is " + kind + ",id,\"name\",side,...";
      return false;
    }
    // The side is checked, but the name is kept by id alone, so a later start or sub with the same
    // id replaces it.
    g.names[cell(1)] = cell(2);
  } else if (kind == "line") {
    return ReadLine(row, g, why);
  } else if (kind == "stat" && cell(1) == "bline") {
    Batting b;
    b.where = where;
    std::optional<int> side = SideOf(cell(3));
    if (!side) {
      why = "a bline record's side is 0 or 1";
      return false;
    }
    if (!ReadBline(row, b, why)) return false;
    g.sides[*side].batting.push_back(b);
  } else if (kind == "stat" && cell(1) == "dline") {
    std::optional<int> side = SideOf(cell(3));
    // The error count is field 10 (index 9). Errors for one id on one side add up across dline
    // records.
    std::optional<int> e = Count(cell(9));
    if (!side || !e) {
      why = "a dline record is stat,dline,id,side,seq,pos,if*3,po,a,e,...";
      return false;
    }
    g.errors[{*side, cell(2)}] += *e;
  }
  return true;
}

std::vector<Game> ReadGames(const TextFile& file, Refusals& refused) {
  std::vector<Game> games;
  std::vector<CsvLine> rows;
  std::string error;
  if (!ReadCsv(file.text, rows, error)) {
    refused.Add({file.shown, 0}, error);
    return games;
  }
  for (const CsvLine& row : rows) {
    if (row.cells.empty() || Trim(row.cells[0]).empty()) continue;
    Where where{file.shown, row.number};
    // An id record begins a new game, and every following record belongs to the last game begun.
    if (row.cells[0] == "id") {
      games.emplace_back();
      games.back().where = where;
      games.back().id = row.cells.size() > 1 ? Trim(row.cells[1]) : "";
      continue;
    }
    if (row.cells[0] == "version" || row.cells[0] == "com") continue;
    if (games.empty()) {
      refused.Add(where, "a record before the first game's id record");
      continue;
    }
    std::string why;
    if (!ReadRecord(row, where, games.back(), why)) refused.Add(where, why);
  }
  // Games missing a date or a team code are still returned; only the refusal count keeps them from
  // being stored.
  for (const Game& g : games) {
    if (g.date.empty()) refused.Add(g.where, "game " + Shown(g.id, 20) + " has no info,date record");
    if (g.sides[0].code.empty() || g.sides[1].code.empty())
      refused.Add(g.where, "game " + Shown(g.id, 20) + " does not name its visiting and home teams");
  }
  return games;
}

struct Name {
  std::string last, first;  // as stored: the PC's set, upper-cased
};

// Retrosheet names read "First Last"; the roster files say which is which.
std::map<std::string, Name> RosterNames(const std::vector<TextFile>& rosters, Refusals& refused) {
  std::map<std::string, Name> names;
  for (const TextFile& f : rosters) {
    std::vector<CsvLine> rows;
    std::string error;
    if (!ReadCsv(f.text, rows, error)) {
      refused.Add({f.shown, 0}, error);
      continue;
    }
    for (const CsvLine& row : rows) {
      if (row.cells.size() < 3) {
        // A short row is refused unless it is one blank cell.
        if (!(row.cells.size() == 1 && Trim(row.cells[0]).empty()))
          refused.Add({f.shown, row.number}, "a roster record is id,last,first,bats,throws,team,pos");
        continue;
      }
      std::string why;
      Name n{FormName(row.cells[1], "last", why), ""};
      if (why.empty()) n.first = FormName(row.cells[2], "first", why);
      if (!why.empty()) refused.Add({f.shown, row.number}, why);
      else names[Trim(row.cells[0])] = n;
    }
  }
  return names;
}

std::optional<Name> NameOf(const Game& g, const std::string& id, const std::map<std::string, Name>& roster,
                           std::string& why) {
  // Roster names come first. The game's own "First Last" name is used only for ids that no roster
  // file names.
  if (auto r = roster.find(id); r != roster.end()) return r->second;
  auto n = g.names.find(id);
  if (n == g.names.end()) {
    why = "player " + Shown(id, 20) + " is named in no start or sub record and no roster file";
    return std::nullopt;
  }
  std::string full = Trim(n->second);
  // The name splits at the first space: "Jo Ann Smith" gives first Jo and last Ann Smith. One word
  // alone becomes the last name, with first left empty.
  size_t space = full.find(' ');
  Name name;
  if (space == std::string::npos) {
    name.last = FormName(full, "last", why);
  } else {
    name.first = FormName(full.substr(0, space), "first", why);
    if (why.empty()) name.last = FormName(full.substr(space + 1), "last", why);
  }
  if (!why.empty()) return std::nullopt;
  return name;
}

// A box score of one side, ready to store once its new players have records.
struct Box {
  // Points into the games vector, which must stay alive and unchanged while the boxes are used.
  const Game* game = nullptr;
  int team = 0, opponent = 0;
  GameResult result;
  std::vector<std::pair<Name, Batting>> lines;
};

std::vector<Box> BoxesOf(const std::vector<Game>& games, const RetrosheetImport& options,
                         const std::map<std::string, Name>& roster, Refusals& refused) {
  std::vector<Box> boxes;
  for (const Game& g : games)
    for (int s = 0; s < 2; ++s) {
      auto mapped = options.teams.find(g.sides[s].code);
      // Sides whose team code is not mapped are skipped, and an unmapped opponent becomes team 0.
      if (mapped == options.teams.end()) continue;
      auto other = options.teams.find(g.sides[1 - s].code);
      Box box;
      box.game = &g;
      box.result = {mapped->second, other == options.teams.end() ? 0 : other->second, g.sides[s].runs, g.sides[1 - s].runs};
      // Unless both sides have a line record, the score is unknown and both runs are set to -1.
      if (!g.sides[0].line || !g.sides[1].line) box.result.runsFor = box.result.runsAgainst = -1;
      for (const Batting& b : g.sides[s].batting) {
        std::string why;
        std::optional<Name> name = NameOf(g, b.id, roster, why);
        if (!name) {
          refused.Add(b.where, why);
          // The batter is left out but the box is kept; the refusal alone stops the import.
          continue;
        }
        Batting line = b;
        auto e = g.errors.find({s, b.id});
        // Errors come from the dline records for the same side and id, capped at 999 like every
        // count read. Total bases are derived after that.
        line.counts[kE] = e == g.errors.end() ? 0 : std::min(e->second, 999);
        line.counts[kTB] = TotalBases(line.counts);
        box.lines.push_back({*name, line});
      }
      boxes.push_back(std::move(box));
    }
  return boxes;
}

// Each line as the game form checks it, and each player's lines together
// against his totals, so that no store is refused part way.
void CheckLines(const League& league, const std::vector<Box>& boxes, Refusals& refused) {
  std::map<std::tuple<int, std::string, std::string>, BattingLine> sums;
  for (const Box& box : boxes)
    for (const auto& [name, b] : box.lines) {
      std::vector<size_t> found = PlayersFound(league, name.last, name.first, box.result.team);
      // The first player found on the team supplies the record number, or 0 when none is found.
      long record = found.empty() ? 0 : EntryRecordNumber(league.playerLines[found[0]]);
      BattingLine line{record, b.counts, b.extras};
      if (std::string why = GameLineProblem(league, line); !why.empty()) {
        refused.Add(b.where, why);
        continue;
      }
      // Lines are summed per team and stored name, starting from a zero line that carries the
      // first line's record number.
      auto [sum, fresh] = sums.try_emplace({box.result.team, name.last, name.first}, BattingLine{record, {}, ExtraCounts{}});
      for (int i = 0; i < kStatCount; ++i) sum->second.entered[i] += b.counts[i];
      for (size_t i = 0; i < kExtraCount; ++i) (*sum->second.extras)[i] += b.extras[i];
      // The sum is checked after each line is added. The line that makes it fail is refused, and
      // so is each later line of that player.
      if (std::string why = GameLineProblem(league, sum->second); !why.empty())
        refused.Add(b.where, Shown(Cp437ToUtf8(name.last + ", " + name.first)) + "'s games together: " + why);
    }
}

// The boxes as one import: each player found on his team, or added.
ImportPlan PlanOf(const std::vector<Box>& boxes) {
  ImportPlan plan;
  for (const Box& box : boxes) {
    // Each game keeps its id record's location text and its date, together with the side's result.
    ImportedGame game{box.game->where.Text(), box.game->date, box.result, {}};
    for (const auto& [name, b] : box.lines)
      game.lines.push_back({NewPlayer{name.last, name.first, box.result.team}, b.counts, b.extras});
    plan.games.push_back(std::move(game));
  }
  return plan;
}

}  // namespace

int ImportRetrosheet(League& league, const TextFile& file, const RetrosheetImport& options, std::ostream& out,
                     std::ostream& err) {
  Refusals refused{err};
  // Every stage runs even after refusals, so one run lists every problem in the file and its
  // rosters.
  std::vector<Game> games = ReadGames(file, refused);
  std::map<std::string, Name> roster = RosterNames(options.rosters, refused);
  std::vector<Box> boxes = BoxesOf(games, options, roster, refused);
  CheckLines(league, boxes, refused);
  if (refused.count > 0) {
    err << "hitbook: " << Shown(file.shown) << ": " << refused.count << " record(s) refused; nothing was stored\n";
    return 1;
  }
  ImportCounts counts;
  // StorePlan gets the dry-run flag and fills `counts`, where games stored already are counted as
  // skipped.
  if (!StorePlan(league, PlanOf(boxes), counts, options.dryRun, file.shown, err)) return 1;
  if (options.dryRun) {
    out << counts.games << " box score(s) would be stored and " << counts.added << " player(s) added; " << counts.skipped
        << " stored already; nothing was written.\n";
    return 0;
  }
  out << "Stored " << counts.games << " box score(s) and added " << counts.added << " player(s); " << counts.skipped
      << " stored already were skipped.\n";
  return 0;
}
