/*
 * Runs the game-log commands: listing entries as text, CSV, JSON or JSON lines, undoing an entry,
 * storing a box score read from CSV, printing standings, and checking the player file and derived
 * files against the log. Writes go through store functions that return a WriteResult. The caller's
 * League is replaced by the result's league only on success; a failure prints to err and returns
 * 1. Box-score rows are read through a BoxLayout, taken from a header row or from the first row's
 * cell count, and every row is checked before anything is stored.
 */
#include "cli/log_commands.h"

#include <algorithm>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "formats/csv.h"
#include "model/figures/batting_figures.h"
#include "model/log/game_log.h"
#include "model/log/log_queries.h"
#include "model/store/league_files.h"
#include "model/league/player_names.h"
#include "model/batting/batting_statistics.h"
#include "model/store/record_writes.h"
#include "model/seasons/league_rules.h"
#include "model/seasons/standings.h"
#include "text/cp437.h"
#include "host/dos.h"
#include "model/batting/batting_line.h"
#include "text/text.h"

namespace {


// "undone" wins over "not applied"; an applied entry that stands gives an empty string, which the
// text listing leaves out.
std::string Flags(const LogEntry& e) {
  if (e.undone) return "undone";
  return e.applied ? "" : "not applied";
}

// An entry as the log stores it with how it stands added: the object's
// closing brace gives way to the two fields.
void WriteStored(std::string_view text, bool applied, bool undone, std::string& out) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  // Trailing spaces, tabs and carriage returns are stripped, and the last character is then
  // dropped as the closing brace, so {"entry":3} with applied and not undone becomes
  // {"entry":3,"applied":true,"undone":false}.
  out.append(text.data(), text.size() - 1);
  out += applied ? (undone ? ",\"applied\":true,\"undone\":true}" : ",\"applied\":true,\"undone\":false}")
                 : (undone ? ",\"applied\":false,\"undone\":true}" : ",\"applied\":false,\"undone\":false}");
}

std::vector<std::string> CsvHeader() {
  std::vector<std::string> h = {"entry", "time", "kind", "record", "player", "applied", "undone", "change", "game_date"};
  // Count and extra columns follow the fixed ones in index order, the same order CsvCells fills
  // them, so the header and the rows line up.
  for (int i = 0; i < kStatCount; ++i) h.push_back(StatisticOfCount(i).code);
  for (int i = 0; i < kExtraCount; ++i) h.push_back(ExtraCode(i));
  return h;
}

// One column a count: empty where the entry has none.
std::vector<std::string> CsvCells(const LogEntry& e) {
  std::vector<std::string> row = {std::to_string(e.entry), e.time, LogKindName(e.kind), std::to_string(e.record), e.player,
                                  e.applied ? "yes" : "no", e.undone ? "yes" : "no", DescribeChange(e), e.gameDate};
  for (int i = 0; i < kStatCount; ++i)
    row.push_back(static_cast<size_t>(i) < e.counts.size() ? std::to_string(e.counts[static_cast<size_t>(i)]) : "");
  for (int i = 0; i < kExtraCount; ++i) row.push_back(e.extras ? std::to_string((*e.extras)[static_cast<size_t>(i)]) : "");
  return row;
}

}  // namespace

void ListLog(const League& league, const std::string& player, long record, const std::string& format,
             std::ostream& out) {
  const std::string wanted = player.empty() ? "" : Utf8NameKey(player);
  const bool json = format == "json" || format == "jsonl";
  size_t shown = 0;
  std::string buffer;  // written out in large pieces
  // For "json" the array is opened before the first element and a comma goes before each later
  // one, so the closing step can tell from `shown` whether anything was written; the buffer is
  // flushed once it passes 65536 bytes.
  auto stored = [&](std::string_view text, bool applied, bool undone) {
    if (format == "json") buffer += shown == 0 ? "[\n" : ",\n";
    WriteStored(text, applied, undone, buffer);
    if (format == "jsonl") buffer += '\n';
    if (buffer.size() > (1 << 16)) {
      out << buffer;
      buffer.clear();
    }
    ++shown;
  };
  auto show = [&](const LogEntry& e) {
    // A record of 0 or less means no record filter; a player filter compares name keys, not the
    // raw names.
    if (record > 0 && e.record != record) return;
    if (!wanted.empty() && Utf8NameKey(e.player) != wanted) return;
    if (json) {
      stored(StoredLineOf(e), e.applied, e.undone);
      return;
    }
    if (format == "csv") {
      out << CsvRow(CsvCells(e));
    } else {
      std::string flags = Flags(e);
      out << "#" << e.entry << "  " << e.time << "  " << Padded(LogKindName(e.kind), 6) << "  record " << e.record
          << "  " << e.player << "  " << DescribeChange(e) << (e.gameDate.empty() ? "" : "  game of " + e.gameDate)
          << (flags.empty() ? "" : "  (" + flags + ")") << "\n";
    }
    // Text and CSV lines are counted here; JSON elements are counted inside `stored`.
    ++shown;
  };
  if (format == "csv") out << CsvRow(CsvHeader());
  // Only the lines of the records concerned are parsed; the whole log is
  // streamed, never held, and passed on as stored where it can be.
  std::string note;
  // With a filter, only the concerned records' entries are read and parsed; without one, JSON
  // copies each stored line through untouched, and the other formats parse each entry as it
  // streams past.
  if (!player.empty() || record > 0) {
    GameLog log = !player.empty() ? ReadGameLogOfPlayer(league, Cp437ToUtf8(wanted)) : ReadGameLogOf(league, {record});
    for (const LogEntry& e : log.entries) show(e);
    note = log.note;
  } else if (json) {
    note = ForEachStoredLine(league, [&](const StoredLine& l) { stored(l.text, l.applied, l.undone); });
  } else {
    note = ForEachLogEntry(league, show);
  }
  // An empty listing still gives valid JSON: "[]" when nothing was written, otherwise the closing
  // bracket after the last element.
  if (format == "json") buffer += shown == 0 ? "[]\n" : "\n]\n";
  out << buffer;
  // The log's note is printed only in the text format, so CSV and JSON output stays parseable.
  if (format == "text" && !note.empty()) out << note << "\n";
}

int UndoCommand(League& league, long entry, std::ostream& out, std::ostream& err) {
  WriteResult undone = UndoEntry(league, entry);
  if (!undone.ok()) {
    err << "hitbook: " << undone.why << "\n";
    return 1;
  }
  // The league is replaced only after a successful undo; when the store has a note, it is printed
  // instead of the plain confirmation.
  league = std::move(undone.league);
  out << (undone.note.empty() ? "Entry " + std::to_string(entry) + " undone." : undone.note) << "\n";
  return 0;
}

namespace {

// Where a box score's columns stand: named by a header row, or by their
// count (13 cells: last, first and the eleven counts; 14: a team after the names).
struct BoxLayout {
  // These defaults put last and first in the first two cells, as the positional layout needs.
  size_t last = 0, first = 1;
  int team = -1;                                 // its cell, or -1
  std::vector<std::pair<size_t, int>> counts;    // cell -> StatIndex
  std::vector<std::pair<size_t, int>> extras;    // cell -> ExtraIndex
  size_t cells = 0;                              // how many a row has; 0 for "as the row has"
};

const char* const kBoxColumns = "last, first, [team,] ab, r, h, 2b, 3b, hr, rbi, bb, so, sb, e";

// Any cell count other than 14 gets the 13-cell layout, and `cells` then makes BoxLine refuse rows
// of other lengths. With 14 cells the team is cell 2 and the counts start at cell 3; with 13 they
// start at cell 2, in EnteredCounts order.
BoxLayout PositionalLayout(size_t cells) {
  BoxLayout layout;
  size_t at = 2;
  if (cells == 14) layout.team = static_cast<int>(at++);
  for (int c : EnteredCounts()) layout.counts.push_back({at++, c});
  layout.cells = cells == 14 ? 14 : 13;
  return layout;
}

// A header row names every column it has, in any case; false when the row
// is not one (a player's line, say one of a player named Last).
// A header that names a column twice is no layout at all (`repeated` says which).
bool HeaderLayout(const CsvLine& row, BoxLayout& layout, std::string& repeated) {
  BoxLayout named;
  bool last = false, first = false;
  std::set<std::string> seen;
  for (size_t i = 0; i < row.cells.size(); ++i) {
    std::string name = LowerAscii(Trim(row.cells[i]));
    // A repeated name is recorded, but reading goes on, so a row made only of known names still
    // counts as a header and the repeat can be reported.
    if (!seen.insert(name).second) repeated = name;
    const BattingStatistic* stat = StatisticByCode(name);
    if (name == "last") named.last = i, last = true;
    else if (name == "first") named.first = i, first = true;
    else if (name == "team") named.team = static_cast<int>(i);
    else if (stat && stat->count >= 0 && stat->count != kTB) named.counts.push_back({i, stat->count});
    else if (name == ExtraCode(kHBP) || name == ExtraCode(kSF) || name == ExtraCode(kSH))
      named.extras.push_back({i, name == ExtraCode(kHBP) ? kHBP : name == ExtraCode(kSF) ? kSF : kSH});
    else return false;
  }
  // With no repeat, every entered count must be named, while extras are optional. With a repeat,
  // the count check is skipped and true is returned without touching `layout`, so the caller
  // reports the repeat.
  if (!last || !first || (named.counts.size() != EnteredCounts().size() && repeated.empty())) return false;
  if (!repeated.empty()) return true;
  named.cells = row.cells.size();
  layout = named;
  return true;
}

// One row of a box score as a player's game; `why` says what is wrong.
BattingLine BoxLine(const League& league, const BoxLayout& layout, const CsvLine& row, std::string& why) {
  BattingLine line;
  // Both layouts set `cells`, so every row must have exactly as many cells as the header, or as
  // the first row.
  if (row.cells.size() != layout.cells) {
    why = "expected " + std::to_string(layout.cells) + " cells: " + kBoxColumns;
    return line;
  }
  std::string who = Shown(Trim(row.cells[layout.last]) + ", " + Trim(row.cells[layout.first]));
  int team = -1;
  if (layout.team >= 0) {
    std::string t = Trim(row.cells[static_cast<size_t>(layout.team)]);
    // The team takes one or two digits; anything else sets `why`, and the player lookup below
    // still runs but its result is not used.
    bool digits = !t.empty() && t.size() <= 2 && t.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) why = "team must be a number from 0 to " + std::to_string(league.teamCount);
    else team = std::stoi(t);
  }
  std::vector<size_t> found = PlayersFound(league, Utf8ToCp437(Trim(row.cells[layout.last])),
                                           Utf8ToCp437(Trim(row.cells[layout.first])), team);
  // An earlier problem keeps its message; otherwise the lookup must give exactly one player.
  if (!why.empty()) {
  } else if (found.empty()) {
    why = "no player named " + who + (team >= 0 ? " on team " + std::to_string(team) : "");
  } else if (found.size() > 1) {
    why = std::to_string(found.size()) + " players are named " + who +
          (team >= 0 ? " on team " + std::to_string(team) : "; a team column tells them apart");
  } else {
    line.record = EntryRecordNumber(league.playerLines[found[0]]);
  }
  for (auto [cell, count] : layout.counts) {
    // Checking stops at the first problem, so `why` holds one message per row.
    if (!why.empty()) break;
    std::string t = Trim(row.cells[cell]);
    bool digits = !t.empty() && t.size() <= 3 && t.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) why = std::string(StatisticOfCount(count).code) + " must be a number from 0 to 999";
    else line.entered[count] = std::stoi(t);
  }
  if (!layout.extras.empty()) line.extras = ExtraCounts{};
  for (auto [cell, extra] : layout.extras) {
    if (!why.empty()) break;
    std::string t = Trim(row.cells[cell]);
    // Unlike the counts, an empty extra cell is allowed and stored as 0, for example a blank hbp
    // column.
    bool digits = t.size() <= 3 && t.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) why = std::string(ExtraCode(extra)) + " must be a number from 0 to 999";
    else (*line.extras)[static_cast<size_t>(extra)] = t.empty() ? 0 : std::stoi(t);
  }
  // Only a row that passed every cell check reaches GameLineProblem for the league's own checks.
  if (why.empty()) why = GameLineProblem(league, line);
  return line;
}

}  // namespace

// Splits at the first dash: " 5-3 " gives 5 and 3, while "5-3-1" leaves "3-1" on the right, which
// fails the digit test. Each side needs one to three digits after trimming, and runsFor may
// already be set when the right side fails.
bool ParseScore(const std::string& text, int& runsFor, int& runsAgainst) {
  size_t dash = text.find('-');
  if (dash == std::string::npos) return false;
  auto number = [](const std::string& t, int& n) {
    if (t.empty() || t.size() > 3 || t.find_first_not_of("0123456789") != std::string::npos) return false;
    n = std::stoi(t);
    return true;
  };
  return number(Trim(text.substr(0, dash)), runsFor) && number(Trim(text.substr(dash + 1)), runsAgainst);
}

int GameCommand(League& league, const std::string& csvText, const std::string& csvShown, const BoxOptions& options,
                std::ostream& out, std::ostream& err) {
  const bool dryRun = options.dryRun;
  const std::string& date = options.date;
  std::vector<CsvLine> rows;
  if (!ReadSheet(csvText, csvShown, {}, rows, err)) return 1;
  // The positional layout is sized from the first row and replaced if that row turns out to be a
  // header; an empty sheet gets 13 cells and no rows to check.
  BoxLayout layout = PositionalLayout(rows.empty() ? 13 : rows[0].cells.size());
  std::string repeated;
  if (!rows.empty() && HeaderLayout(rows[0], layout, repeated)) {
    if (!repeated.empty()) {
      err << Shown(csvShown) << ":" << rows[0].number << ": the header names the column " << Shown(repeated, 20)
          << " twice\nhitbook: " << Shown(csvShown) << ": 1 line(s) refused; nothing was stored\n";
      return 1;
    }
    // The first row is dropped only when it was a valid header; otherwise it is read as a player's
    // line.
    rows.erase(rows.begin());
  }
  std::vector<BattingLine> lines;
  int refused = 0;
  for (const CsvLine& row : rows) {
    std::string why;
    BattingLine line = BoxLine(league, layout, row, why);
    // Records are compared, so two spellings that resolve to the same player clash; the later row
    // is refused and the earlier one stays.
    for (const BattingLine& other : lines)
      if (why.empty() && other.record == line.record) why = "the player has another line in this box score";
    if (!why.empty()) {
      err << Shown(csvShown) << ":" << row.number << ": " << why << "\n";
      ++refused;
      continue;
    }
    lines.push_back(line);
  }
  // Every row is checked and reported before giving up, so one run lists all bad lines, and any
  // refusal stores nothing.
  if (refused > 0) {
    err << "hitbook: " << Shown(csvShown) << ": " << refused << " line(s) refused; nothing was stored\n";
    return 1;
  }
  const GameResult& result = options.game;
  // A team above 0 marks a team game, whose lines are checked against the result unless --force is
  // given; otherwise the lines are stored as separate players' games.
  if (std::string why = result.team > 0 ? GameAddsUpProblem(league, lines, result) : ""; !why.empty() && !options.force) {
    err << "hitbook: " << Shown(csvShown) << ": " << why << " Give --force to store it as it is; nothing was stored\n";
    return 1;
  }
  // Every line under one lock: all stored or none. A dry run runs the same
  // checks there and stops.
  WriteResult stored = result.team > 0 ? StoreTeamGame(league, lines, date, result, options.again, dryRun)
                                        : StoreGames(league, lines, date, dryRun);
  if (!stored.ok()) {
    // The refusal kind picks the message: a change by another copy gets its own text, and a
    // same-game refusal adds the --again hint.
    err << "hitbook: " << (stored.refusal == Refusal::kChanged ? "The league was changed by another copy meanwhile." : stored.why)
        << (stored.refusal == Refusal::kSameGame ? " Give --again to store a second game (a double-header)." : "")
        << " Nothing was stored.\n";
    return 1;
  }
  // A dry run returns before the league is replaced, so the caller keeps the league it had.
  if (dryRun) {
    out << lines.size() << " players' games would be stored; nothing was written.\n";
    return 0;
  }
  league = std::move(stored.league);
  out << "Stored the game of " << lines.size() << " players.\n";
  // A runsFor below 0 means no score was given.
  if (result.team > 0 && result.runsFor < 0) out << "No score was given: the game does not count in the standings.\n";
  return 0;
}

void ListStandings(const League& league, const std::string& format, std::ostream& out) {
  std::vector<PlayedGame> games = PlayedGames(league);
  std::vector<Standing> table = StandingsOf(league, games, ReadRules(league));
  auto name = [&](int team) { return Utf8Trimmed(league.teamNames[static_cast<size_t>(team)]); };
  if (format == "json") {
    nlohmann::ordered_json doc;
    doc["standings"] = nlohmann::ordered_json::array();
    for (const Standing& s : table)
      doc["standings"].push_back({{"team", s.team},           {"name", name(s.team)},     {"w", s.wins},
                                  {"l", s.losses},            {"t", s.ties},              {"pct", s.pct / 1000.0},
                                  {"gb", s.gamesBehind2 / 2.0}, {"rs", s.runsScored},     {"ra", s.runsAllowed},
                                  {"last10", s.lastTen},      {"streak", s.streak}});
    doc["results"] = nlohmann::ordered_json::array();
    for (const PlayedGame& g : games)
      doc["results"].push_back({{"date", g.date}, {"team", g.result.team}, {"opponent", g.result.opponent},
                                {"score", {g.result.runsFor, g.result.runsAgainst}}, {"entries", g.entries}});
    out << doc.dump(2) << "\n";
    return;
  }
  if (format == "csv") {
    out << CsvRow({"team", "name", "w", "l", "t", "pct", "gb", "rs", "ra", "last10", "streak"});
    for (const Standing& s : table)
      out << CsvRow({std::to_string(s.team), name(s.team), std::to_string(s.wins), std::to_string(s.losses),
                     std::to_string(s.ties), FormatRate(s.pct, RateStyle::kDecimal),
                     s.gamesBehind2 == 0 ? "0" : GamesBehindText(s.gamesBehind2),
                     std::to_string(s.runsScored), std::to_string(s.runsAllowed), s.lastTen, s.streak});
    return;
  }
  out << Padded("Team", 26) << "   W   L   T   PCT    GB   RS   RA  L10     STRK\n";
  for (const Standing& s : table) {
    // Pads on the left to right-align; a longer value is written whole.
    auto right = [](const std::string& t, size_t w) { return std::string(w > t.size() ? w - t.size() : 0, ' ') + t; };
    // The name is padded while still CP437, one byte per letter, so the columns line up once it is
    // converted to UTF-8.
    out << Cp437ToUtf8(Padded(std::to_string(s.team) + ". " + Trim(league.teamNames[static_cast<size_t>(s.team)]), 26))
        << right(std::to_string(s.wins), 4) << right(std::to_string(s.losses), 4) << right(std::to_string(s.ties), 4)
        << right(FormatRate(s.pct, RateStyle::kBaseball), 6) << right(GamesBehindText(s.gamesBehind2), 6)
        << right(std::to_string(s.runsScored), 5) << right(std::to_string(s.runsAllowed), 5) << "  "
        << Padded(s.lastTen, 8) << s.streak << "\n";
  }
  if (games.empty()) out << "No team game with a score has been stored yet.\n";
}

int CheckCommand(const League& league, bool repair, std::ostream& out) {
  // A record's newest entry tells: it holds that entry's "after" (the
  // change stands), or its "before" (a change that never reached it, whose
  // earlier entry left what it holds); anything else was changed outside.
  std::map<long, LogEntry> last;
  // Each record's newest entry is used; when NewestEntries gives nothing, the whole log is read
  // and later applied entries overwrite earlier ones in the map.
  if (auto newest = NewestEntries(league)) {
    last = *newest;
  } else {
    for (const LogEntry& e : ReadGameLog(league).entries)
      if (e.applied) last[e.record] = e;
  }
  std::vector<RecordIdentity> now = CurrentIdentities(league);
  int differing = 0;
  for (auto& [record, e] : last) {
    // Entries with no "after" identity, and record numbers below 1, cannot be compared.
    if (record < 1 || !e.after) continue;
    if (static_cast<size_t>(record) > now.size()) {
      if (!e.before) continue;  // an added player whose record never reached the file
      out << "record " << record << " (" << IdentityName(*e.after) << ") is missing: the player file holds "
          << now.size() << " records, and entry " << e.entry << " changed it\n";
      ++differing;
      continue;
    }
    const RecordIdentity& id = now[static_cast<size_t>(record - 1)];
    // A record whose identity starts with '*' both in the file and in the entry's "after" counts
    // as matching without further comparison.
    if (id[0] == '*' && (*e.after)[0] == '*') continue;
    if (id == *e.after) continue;
    // Holding what it held before the log's last change of it: that change
    // is missing from the player file (put back from an older copy, say).
    out << "record " << record << " (" << IdentityName(id) << ") "
        << (e.before && id == *e.before ? "holds what it held before entry " : "differs from entry ") << e.entry
        << ", the last change the log made to it\n";
    ++differing;
  }
  if (differing == 0) out << "Every logged record holds what the log last left in it.\n";
  const std::vector<std::string> breaks = ChainBreaks(league);
  for (const std::string& b : breaks) out << "The game log's " << b << ".\n";
  // Chain breaks count as differences, so a break alone makes the exit code 1.
  differing += static_cast<int>(breaks.size());
  std::vector<std::string> derived = DerivedFileDifferences(league);
  for (const std::string& d : derived) out << d << "\n";
  if (!derived.empty() && repair) {
    RebuildDerivedFiles(league);
    out << "Made " << league.fileName << ".sum and " << league.fileName << ".fig again from the log.\n";
  } else if (!derived.empty()) {
    out << "check --repair makes " << league.fileName << ".sum and " << league.fileName << ".fig again from the log.\n";
  } else if (DosFileLength(LogFile(league)) >= 0) {
    out << "The summary and the figures beside the log agree with it.\n";
  }
  // Exit 0 needs no differing record, no chain break, and derived files that either agree or were
  // just rebuilt.
  return differing == 0 && (derived.empty() || repair) ? 0 : 1;
}
