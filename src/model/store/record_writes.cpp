#include "model/store/record_writes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "model/store/change_writes.h"
#include "model/league/dates.h"
#include "model/log/game_log.h"
#include "model/log/log_queries.h"
#include "model/league/league_names.h"
#include "model/league/player_record.h"
#include "model/league/season_names.h"
#include "model/batting/batting_line.h"
#include "host/dos.h"

WriteResult Refused(const League& league, Refusal refusal, std::string why) {
  WriteResult r(league);
  r.refusal = refusal;
  r.why = std::move(why);
  return r;
}

namespace {

std::string DatFile(const League& league) { return LeagueFile(league, ".dat"); }

WriteResult ChangedMeanwhile(const League& league) {
  return Refused(league, Refusal::kChanged, "The league was changed by another copy meanwhile.");
}

// One record's change: what it must hold under the lock, and what it gets.
struct RecordChange {
  long record;
  RecordIdentity expected, next;
  Change what;
};

// A change's log entries taken back after its records failed to be written;
// should that fail too, the entries stand "not applied" and the next open
// finishes them.
void CutBack(const League& league, const std::optional<AppendMark>& logged) {
  if (!logged) return;
  try {
    DosCutBack(LogFile(league), *logged);
  } catch (const DosError&) {
  }
}

// Live records and records in all of a player file's first bytes.
struct FileCount {
  long records = 0, live = 0;
};
FileCount CountOf(const std::string& existing) {
  FileCount c;
  c.records = std::lround(static_cast<double>(existing.size()) / kPlayerRecordLength);
  for (long r = 0; r < c.records && r < kMaxRecordNumber; ++r) {
    size_t at = static_cast<size_t>(r * kPlayerRecordLength);
    if (at < existing.size() && existing[at] != '*') ++c.live;
  }
  return c;
}

// The one place a player record is rewritten: under the file's lock every
// record must still hold what is expected and `guard` (the checks that need
// the files as they are) must pass; then the changes are logged in one
// write and flushed, and only then are the records written and flushed.
// Should the records fail to be written, the log is cut back: the change
// is refused whole.
// `closing`, when given, is logged after the records' entries and names them
// (a team game's result, or its undo); it changes no record.
bool Commit(const League& league, const std::vector<RecordChange>& changes,
            const std::function<bool(const std::string&)>& fits = nullptr, const Change* closing = nullptr,
            const std::function<bool()>& guard = nullptr) {
  std::optional<AppendMark> logged;
  return DosWriteRecords(
      DatFile(league), league.home.askRetry, kPlayerRecordLength, kMaxRecordNumber,
      [&](const std::string& existing) -> std::optional<RecordWrites> {
        if (fits && !fits(existing)) return std::nullopt;
        RecordWrites writes;
        for (const RecordChange& c : changes) {
          size_t at = static_cast<size_t>((c.record - 1) * kPlayerRecordLength);
          if (c.record < 1 || at + kPlayerRecordLength > existing.size()) return std::nullopt;
          std::string rec = existing.substr(at, kPlayerRecordLength);
          if (IdentityOf(rec) != c.expected) return std::nullopt;
          rec.replace(0, kIdentityBytes, c.next);
          writes[c.record] = rec;
        }
        // Another copy's change a crash cut off is finished by the next
        // load first: nothing goes after it in the log.
        if (ChangeCutOff(league, existing)) return std::nullopt;
        if (guard && !guard()) return std::nullopt;
        std::vector<LogLine> lines;
        for (const RecordChange& c : changes) lines.push_back({c.what, c.record, c.expected, c.next});
        logged = AppendLogEntries(league, lines, closing);
        return writes;
      },
      [&] { CutBack(league, logged); });
}

}  // namespace

void Follow(League& league, long record, const RecordIdentity& state, bool keepMark) {
  auto& lines = league.playerLines;
  auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return EntryRecordNumber(l) == record; });
  if (state[0] == '*') {
    if (it != lines.end()) {
      if ((*it)[0] == '*' && league.deletionMarks > 0) --league.deletionMarks;
      lines.erase(it);
    }
    league.loadedRecords.erase(record);
    return;
  }
  std::string entry = PlayerEntry(state.substr(0, kStatLineLength), record);
  if (it != lines.end()) {
    if ((*it)[0] == '*') {
      if (keepMark) entry[0] = '*';
      else if (league.deletionMarks > 0) --league.deletionMarks;
    }
    *it = entry;
  } else {
    lines.push_back(entry);
  }
  league.loadedRecords[record] = state;
}

namespace {

WriteResult Apply(const League& league, const std::vector<RecordChange>& changes, const Change* closing = nullptr,
                  const std::function<bool()>& guard = nullptr) {
  if (!Commit(league, changes, nullptr, closing, guard)) return ChangedMeanwhile(league);
  WriteResult done(league);
  for (const RecordChange& c : changes) Follow(done.league, c.record, c.next, c.what.kind != LogKind::kRoster);
  return done;
}

}  // namespace

std::string FiguresProblem(const BattingCounts& entered, const BattingCounts& stored, const std::optional<ExtraCounts>& extras) {
  for (int i = 0; i < kStatCount; ++i)
    if (i != kTB && (entered[i] < 0 || entered[i] > 999)) return "A figure must be from 0 to 999.";
  for (int x : extras.value_or(ExtraCounts{}))
    if (x < 0 || x > 999) return "A figure must be from 0 to 999.";
  std::string why = CheckMessage(CheckEnteredStats(entered));
  return why.empty() ? TotalsOverflow(AddGame(entered, stored)) : why;
}

RecordIdentity WithFigures(const RecordIdentity& now, const BattingCounts& entered, const BattingCounts& stored,
                           std::string& why) {
  why = FiguresProblem(entered, stored);
  RecordIdentity next = now;
  std::string line = now.substr(0, kStatLineLength);
  ComputeStatLine(entered, stored, line);
  next.replace(0, kStatLineLength, line);
  return next;
}

namespace {

// Each line as a change of its record; `why` says what is wrong.
std::vector<RecordChange> GameChanges(const League& league, const std::vector<BattingLine>& lines, const std::string& date,
                                      Refusal& refusal, std::string& why) {
  std::vector<RecordChange> changes;
  auto refuse = [&](Refusal r, std::string text) {
    refusal = r;
    why = std::move(text);
    return std::vector<RecordChange>{};
  };
  for (const BattingLine& l : lines) {
    auto it = league.loadedRecords.find(l.record);
    if (it == league.loadedRecords.end()) return refuse(Refusal::kChanged, "The league was changed by another copy meanwhile.");
    for (const RecordChange& c : changes)
      if (c.record == l.record) return refuse(Refusal::kInvalid, "The player has two lines in this game.");
    std::string why = GameLineProblem(league, l);
    if (!why.empty()) return refuse(Refusal::kInvalid, why);
    RecordIdentity next = WithFigures(it->second, l.entered, ReadStatCounts(it->second), why);
    BattingCounts game = GameCounts(l.entered);
    Change change = Change::Of(LogKind::kGame);
    change.counts.assign(game.v.begin(), game.v.end());
    change.gameDate = date;
    if (l.extras && *l.extras != ExtraCounts{}) change.extras = l.extras;
    changes.push_back({l.record, it->second, next, change});
  }
  return changes;
}

std::string Score(int runsFor, int runsAgainst) { return std::to_string(runsFor) + "-" + std::to_string(runsAgainst); }

}  // namespace

std::string SameGameClash(const std::vector<LogEntry>& standing, const GameResult& r, const std::string& date,
                          Refusal* kind) {
  if (!r.HasScore()) return "";
  if (kind) *kind = Refusal::kSameGame;
  const LogEntry* otherSide = nullptr;
  bool mirrored = false;
  for (const LogEntry& entry : standing) {
    const GameResult& e = entry.result;
    if (entry.kind != LogKind::kResult || entry.gameDate != date || !e.HasScore()) continue;
    if (e.team == r.team && e.opponent == r.opponent && e.runsFor == r.runsFor && e.runsAgainst == r.runsAgainst)
      return "This team's game of " + (date.empty() ? std::string("that day") : date) +
             " with that opponent and score is stored already (entry " + std::to_string(entry.entry) + ").";
    if (r.opponent == 0 || e.team != r.opponent || e.opponent != r.team) continue;
    // A double-header: the other side's box scores of the day, one of them this game's.
    if (e.runsFor == r.runsAgainst && e.runsAgainst == r.runsFor) mirrored = true;
    else if (!otherSide) otherSide = &entry;
  }
  if (!otherSide || mirrored) return "";
  if (kind) *kind = Refusal::kOtherSide;
  const GameResult& e = otherSide->result;
  return "Team " + std::to_string(r.opponent) + "'s box score of " + date + " (entry " + std::to_string(otherSide->entry) +
         ") says " + Score(e.runsAgainst, e.runsFor) + " for team " + std::to_string(r.team) + ", not " +
         Score(r.runsFor, r.runsAgainst) + ".";
}

std::string GameLineProblem(const League& league, const BattingLine& line) {
  auto it = league.loadedRecords.find(line.record);
  return FiguresProblem(line.entered, it == league.loadedRecords.end() ? BattingCounts{} : ReadStatCounts(it->second),
                        line.extras);
}

// Every check of a change passed under the lock; a check-only run stops
// there, as though refused, and is told apart by `checked`.
std::function<bool()> StopWhenChecked(bool checkOnly, bool& checked) {
  return [checkOnly, &checked] {
    checked = true;
    return !checkOnly;
  };
}

WriteResult StoreGames(const League& league, const std::vector<BattingLine>& lines, const std::string& date,
                       bool checkOnly) {
  if (std::string closed = ClosedSeasonRefusal(league); !closed.empty()) return Refused(league, Refusal::kClosed, closed);
  Refusal refusal = Refusal::kNone;
  std::string why;
  std::vector<RecordChange> changes = GameChanges(league, lines, date, refusal, why);
  if (refusal != Refusal::kNone) return Refused(league, refusal, why);
  bool checked = false;
  WriteResult stored = Apply(league, changes, nullptr, StopWhenChecked(checkOnly, checked));
  return checkOnly && checked ? WriteResult(league) : stored;
}

std::string GameAddsUpProblem(const League& league, const std::vector<BattingLine>& lines, const GameResult& result) {
  if (result.runsFor < 0) return "";
  long runs = 0;
  for (const BattingLine& l : lines) runs += l.entered[kR];
  if (runs != result.runsFor)
    return "The players' runs add up to " + std::to_string(runs) + ", the score says " + std::to_string(result.runsFor) + ".";
  for (const BattingLine& l : lines)
    if (l.entered[kRBI] > result.runsFor) {
      auto it = league.loadedRecords.find(l.record);
      std::string who = it != league.loadedRecords.end() ? IdentityName(it->second) : "record " + std::to_string(l.record);
      return who + " has " + std::to_string(l.entered[kRBI]) + " RBI, more than the team's " +
             std::to_string(result.runsFor) + " runs.";
    }
  return "";
}

WriteResult StoreTeamGame(const League& league, const std::vector<BattingLine>& lines, const std::string& date,
                          const GameResult& result, bool again, bool checkOnly) {
  if (std::string closed = ClosedSeasonRefusal(league); !closed.empty()) return Refused(league, Refusal::kClosed, closed);
  if (result.team < 1 || result.team > league.teamCount || result.opponent < 0 || result.opponent > league.teamCount ||
      result.opponent == result.team)
    return Refused(league, Refusal::kInvalid,
                   "Team " + std::to_string(result.team) + " against " +
                       (result.opponent ? "team " + std::to_string(result.opponent) : std::string("a team from outside")) +
                       ": the teams must be two of the league's 1 to " + std::to_string(league.teamCount) +
                       ", or one and a team from outside.");
  if ((result.runsFor < 0) != (result.runsAgainst < 0) || result.runsFor > 999 || result.runsAgainst > 999)
    return Refused(league, Refusal::kInvalid, "A score is two numbers from 0 to 999, or none.");
  for (const BattingLine& l : lines) {
    auto it = league.loadedRecords.find(l.record);
    if (it != league.loadedRecords.end() && IdentityTeam(it->second) != result.team)
      return Refused(league, Refusal::kInvalid, IdentityName(it->second) + " is not on team " + std::to_string(result.team) + ".");
  }
  Refusal refusal = Refusal::kNone;
  std::string why;
  std::vector<RecordChange> changes = GameChanges(league, lines, date, refusal, why);
  if (refusal != Refusal::kNone) return Refused(league, refusal, why);
  Change closing = Change::Of(LogKind::kResult);
  closing.gameDate = date;
  closing.result = result;
  // Decided under the lock the write holds, so that two copies storing the
  // same game at once cannot both store it.
  std::string clash;
  Refusal clashKind = Refusal::kSameGame;
  bool checked = false;
  auto stop = StopWhenChecked(checkOnly, checked);
  auto guard = [&] {
    clash = again ? "" : SameGameClash(StandingResultsOn(league, date), result, date, &clashKind);
    return clash.empty() && stop();
  };
  WriteResult stored = Apply(league, changes, &closing, guard);
  if (!clash.empty()) return Refused(league, clashKind, clash);
  return checkOnly && checked ? WriteResult(league) : stored;
}

WriteResult StoreTotals(const League& league, long record, const BattingCounts& totals) {
  if (std::string closed = ClosedSeasonRefusal(league); !closed.empty()) return Refused(league, Refusal::kClosed, closed);
  auto it = league.loadedRecords.find(record);
  if (it == league.loadedRecords.end()) return ChangedMeanwhile(league);
  std::string why;
  RecordIdentity next = WithFigures(it->second, totals, BattingCounts{}, why);
  if (!why.empty()) return Refused(league, Refusal::kInvalid, why);
  return Apply(league, {{record, it->second, next, Change::Of(LogKind::kTotals)}});
}

WriteResult StoreSheetTotals(const League& league, int team, const std::vector<SheetTotals>& players) {
  if (std::string closed = ClosedSeasonRefusal(league); !closed.empty()) return Refused(league, Refusal::kClosed, closed);
  std::vector<RecordChange> changes;
  for (const SheetTotals& p : players) {
    auto it = league.loadedRecords.find(p.record);
    if (it == league.loadedRecords.end()) return ChangedMeanwhile(league);
    if (IdentityTeam(it->second) != team)
      return Refused(league, Refusal::kInvalid, IdentityName(it->second) + " is not on team " + std::to_string(team) + ".");
    std::string why;
    RecordIdentity next = WithFigures(it->second, p.totals, BattingCounts{}, why);
    if (!why.empty()) return Refused(league, Refusal::kInvalid, IdentityName(it->second) + ": " + why);
    changes.push_back({p.record, it->second, next, Change::Of(LogKind::kTotals)});
  }
  if (changes.empty()) return WriteResult(league);
  Change closing = Change::Of(LogKind::kSheet);
  closing.result.team = team;
  return Apply(league, changes, &closing);
}

WriteResult ChangePlayer(const League& league, long record, const std::string& lastName, const std::string& firstName,
                         int team) {
  if (std::string closed = ClosedSeasonRefusal(league); !closed.empty()) return Refused(league, Refusal::kClosed, closed);
  auto it = league.loadedRecords.find(record);
  if (it == league.loadedRecords.end()) return ChangedMeanwhile(league);
  if (team < 0 || team > league.teamCount)
    return Refused(league, Refusal::kInvalid, "Maximum team number is " + std::to_string(league.teamCount) + ".");
  std::string line = it->second.substr(0, kStatLineLength);
  SetLineIdentity(line, lastName, firstName, team);
  RecordIdentity next = MakeIdentity(line, lastName, firstName, team);
  std::string why = StateProblem(next);
  if (!why.empty()) return Refused(league, Refusal::kInvalid, why);
  return Apply(league, {{record, it->second, next, Change::Of(LogKind::kRoster)}});
}

WriteResult AddPlayers(const League& league, const std::vector<NewPlayer>& players) {
  if (std::string closed = ClosedSeasonRefusal(league); !closed.empty()) return Refused(league, Refusal::kClosed, closed);
  std::vector<std::string> records;
  for (const NewPlayer& p : players) {
    if (p.team < 0 || p.team > league.teamCount)
      return Refused(league, Refusal::kInvalid, "Maximum team number is " + std::to_string(league.teamCount) + ".");
    std::string record = NewPlayerRecord(NewPlayerLine(p.lastName, p.firstName, p.team), p.lastName, p.firstName, p.team);
    std::string why = StateProblem(IdentityOf(record));
    if (!why.empty()) return Refused(league, Refusal::kInvalid, why);
    records.push_back(record);
  }
  if (records.empty()) return WriteResult(league);
  Refusal refusal = Refusal::kNone;
  auto fits = [&](const std::string& existing) {
    if (ChangeCutOff(league, existing)) {
      refusal = Refusal::kChanged;
      return false;
    }
    FileCount c = CountOf(existing);
    long adding = static_cast<long>(records.size());
    if (c.live + adding > kMaxPlayers) refusal = Refusal::kLeagueFull;
    else if (c.records + adding > kMaxRecordNumber) refusal = Refusal::kFileFull;
    return refusal == Refusal::kNone;
  };
  std::optional<AppendMark> logged;
  long first = 0;
  DosWriteRecords(
      DatFile(league), league.home.askRetry, kPlayerRecordLength, kMaxRecordNumber,
      [&](const std::string& existing) -> std::optional<RecordWrites> {
        if (!fits(existing)) return std::nullopt;
        const long at = CountOf(existing).records + 1;
        std::vector<LogLine> lines;
        RecordWrites writes;
        for (size_t i = 0; i < records.size(); ++i) {
          lines.push_back({Change::Of(LogKind::kAdd), at + static_cast<long>(i), std::nullopt, IdentityOf(records[i])});
          writes[at + static_cast<long>(i)] = records[i];
        }
        logged = AppendLogEntries(league, lines);
        first = at;
        return writes;
      },
      [&] { CutBack(league, logged); });
  if (first == 0 && refusal == Refusal::kChanged) return ChangedMeanwhile(league);
  if (first == 0)
    return Refused(league, refusal,
                   refusal == Refusal::kLeagueFull
                       ? "The league would pass " + std::to_string(kMaxPlayers) + " players."
                       : "The player file would pass record " + std::to_string(kMaxRecordNumber) + ".");
  WriteResult done(league);
  done.firstRecord = first;
  for (size_t i = 0; i < records.size(); ++i) {
    long number = first + static_cast<long>(i);
    done.league.loadedRecords[number] = IdentityOf(records[i]);
    done.league.playerLines.push_back(PlayerEntry(records[i].substr(0, kStatLineLength), number));
  }
  return done;
}

WriteResult DeleteMarkedPlayers(const League& league) {
  if (std::string closed = ClosedSeasonRefusal(league); !closed.empty()) return Refused(league, Refusal::kClosed, closed);
  // The marked players leave the table as the list always took them: the
  // first marked one changes places with the last entry, and so on.
  League after = league;
  std::vector<RecordChange> changes;
  auto& lines = after.playerLines;
  for (;;) {
    size_t j = 0;
    while (j < lines.size() && (lines[j].empty() || lines[j][0] != '*')) ++j;
    if (j == lines.size()) break;
    long record = EntryRecordNumber(lines[j]);
    auto it = league.loadedRecords.find(record);
    if (it == league.loadedRecords.end()) return ChangedMeanwhile(league);
    RecordIdentity next = it->second;
    next[0] = '*';
    changes.push_back({record, it->second, next, Change::Of(LogKind::kDelete)});
    std::swap(lines[j], lines.back());
    lines.pop_back();
    after.loadedRecords.erase(record);
  }
  after.deletionMarks = 0;
  if (changes.empty()) return WriteResult(after);
  if (!Commit(league, changes)) return ChangedMeanwhile(league);
  return WriteResult(after);
}

namespace {

// The team game whose line entry `line` is (its result's entry), or 0:
// the change's last entry, which the line names, when it closes it;
// else looked for among every game (a log without such names).
long GameOfLine(const League& league, const LogEntry& line) {
  if (line.kind != LogKind::kGame && line.kind != LogKind::kTotals) return 0;
  if (line.of == line.entry) return 0;  // it closes its own change
  // Lines were named after their change before they were chained: a
  // chained line that names none is a change of its own.
  if (line.of == 0 && !line.chain.empty()) return 0;
  if (line.of > line.entry) {
    for (const LogEntry& r : ReadEntries(league, {line.of}).entries)
      if (r.entry == line.of)
        return ClosesAChange(r.kind) && std::find(r.lines.begin(), r.lines.end(), line.entry) != r.lines.end() ? r.entry : 0;
  }
  for (const LogEntry& r : ReadResults(league).entries)
    if (ClosesAChange(r.kind) && std::find(r.lines.begin(), r.lines.end(), line.entry) != r.lines.end())
      return r.entry;
  return 0;
}

// The log from the entry on, when the numbers run in order; otherwise only
// the lines of the entry's record are parsed: its copies, the later changes
// of the same record and the undos of it are all among them (and a line
// written otherwise than the program writes them is found by reading the
// whole log).
GameLog LogForUndo(const League& league, long number) {
  GameLog log;
  if (auto near = EntryAndLater(league, number)) {
    log.entries = std::move(*near);
    return log;
  }
  std::set<long> records = RecordsOfEntry(league, number);
  return records.empty() ? ReadGameLog(league) : ReadGameLogOf(league, records);
}

// The import that entry `e` is part of, when it is.
std::optional<LogEntry> ImportOf(const League& league, const LogEntry& e) {
  if (e.of == 0 || e.of == e.entry) return std::nullopt;
  for (LogEntry& x : ReadEntries(league, {e.of}).entries)
    if (x.entry == e.of && x.kind == LogKind::kImport && std::binary_search(x.lines.begin(), x.lines.end(), e.entry))
      return std::move(x);
  return std::nullopt;
}

// A team game: every player's line that still stands goes back with it.
WriteResult UndoGame(const League& league, const LogEntry& e, const std::string& which) {
  auto refuse = [&](const std::string& why) { return Refused(league, Refusal::kUndo, why); };
  if (e.undone) return refuse(which + " was undone already.");
  // Its lines and every change after them: read from the log's end back.
  GameLog parts;
  if (auto recent = e.lines.empty() ? std::nullopt : EntriesFrom(league, *std::min_element(e.lines.begin(), e.lines.end())))
    parts.entries = std::move(*recent);
  else
    parts = ReadGameLogOfEntries(league, std::set<long>(e.lines.begin(), e.lines.end()));
  std::vector<RecordChange> changes;
  for (long n : e.lines) {
    auto line = std::find_if(parts.entries.begin(), parts.entries.end(), [&](const LogEntry& p) { return p.entry == n; });
    if (line == parts.entries.end() || !line->applied || line->undone || !line->before || !line->after) continue;
    for (const LogEntry& later : parts.entries)
      if (later.entry > n && later.record == line->record && later.applied && !later.undone &&
          later.kind != LogKind::kUndo)
        return refuse(which + " was not undone: entry " + std::to_string(later.entry) + " changed " +
                      IdentityName(*line->after) + " later; undo that first.");
    std::string problem = StateProblem(*line->before);
    if (!problem.empty())
      return refuse(which + " would write a record that is not valid (" + problem + "): it was not undone.");
    changes.push_back({line->record, *line->after, *line->before, Change::UndoOf(n)});
  }
  Change closing = Change::UndoOf(e.entry);
  if (!Commit(league, changes, nullptr, &closing))
    return refuse(which + " was not undone: a player of the game was changed outside the program since. Run hitbook check to see which records differ.");
  WriteResult done(league);
  for (const RecordChange& c : changes) Follow(done.league, c.record, c.next);
  return done;
}

// One record's entry: the record goes back to what it was before it.
WriteResult UndoRecordEntry(const League& league, const GameLog& log, const LogEntry& e, const std::string& which) {
  auto refuse = [&](const std::string& why) { return Refused(league, Refusal::kUndo, why); };
  if (e.undone) return refuse(which + " was undone already.");
  if (!e.applied || !e.after) return refuse(which + " was never applied to the player file.");
  RecordIdentity target = e.before ? *e.before : *e.after;
  std::string problem = StateProblem(target);
  if (!problem.empty()) return refuse(which + " would write a record that is not valid (" + problem + "): it was not undone.");
  if (!e.before) target[0] = '*';  // an added player leaves the list again
  bool comesBack = target[0] != '*' && (*e.after)[0] == '*';
  const std::string noRoom =
      "The league has " + std::to_string(kMaxPlayers) + " players: there is no room to bring this one back.";
  if (comesBack && league.PlayerCount() >= kMaxPlayers) return refuse(noRoom);
  bool full = false;
  auto fits = [&](const std::string& existing) {
    full = comesBack && CountOf(existing).live >= kMaxPlayers;
    return !full;
  };
  if (!Commit(league, {{e.record, *e.after, target, Change::UndoOf(e.entry)}}, fits)) {
    if (full) return refuse(noRoom);
    for (const LogEntry& later : log.entries)
      if (later.entry > e.entry && later.record == e.record && later.applied && !later.undone &&
          later.kind != LogKind::kUndo)
        return refuse(which + " was not undone: entry " + std::to_string(later.entry) +
                      " changed the same player later; undo that first.");
    return refuse(which + " was not undone: record " + std::to_string(e.record) +
                  " was changed outside the program since. Run hitbook check to see which records differ.");
  }
  WriteResult done(league);
  Follow(done.league, e.record, target);
  return done;
}

WriteResult UndoOne(const League& league, long number, bool wholeGame) {
  auto refuse = [&](const std::string& why) { return Refused(league, Refusal::kUndo, why); };
  const GameLog log = LogForUndo(league, number);
  const LogEntry* found = nullptr;
  int copies = 0;
  for (const LogEntry& e : log.entries)
    if (e.entry == number) {
      found = &e;
      ++copies;
    }
  if (!found) return refuse("There is no entry " + std::to_string(number) + " in the game log.");
  const LogEntry& e = *found;
  const std::string which = "Entry " + std::to_string(number);
  if (copies > 1) return refuse(which + " stands " + std::to_string(copies) + " times in the game log: it was copied or damaged, so it cannot be undone.");
  if (e.kind == LogKind::kUndo) return refuse(which + " is an undo; it cannot be undone.");
  if (e.kind == LogKind::kImport) return UndoImport(league, e, which);
  if (std::optional<LogEntry> import = ImportOf(league, e)) {
    // Any entry of an import takes the whole import back.
    WriteResult r = UndoImport(league, *import, "Entry " + std::to_string(import->entry));
    if (r.ok())
      r.note = which + " is part of the import of entry " + std::to_string(import->entry) + ": the whole import was undone.";
    return r;
  }
  if (wholeGame) {
    // A player's line of a team game goes back only with the whole game.
    if (long game = GameOfLine(league, e)) {
      WriteResult r = UndoOne(league, game, false);
      if (r.ok())
        r.note = which + " is a line of the " + (e.kind == LogKind::kTotals ? "sheet" : "team game") + " of entry " +
                 std::to_string(game) + ": the whole " + (e.kind == LogKind::kTotals ? "sheet" : "game") + " was undone.";
      return r;
    }
  }
  return ClosesAChange(e.kind) ? UndoGame(league, e, which) : UndoRecordEntry(league, log, e, which);
}

}  // namespace

WriteResult UndoEntry(const League& league, long number) {
  if (std::string closed = ClosedSeasonRefusal(league); !closed.empty()) return Refused(league, Refusal::kClosed, closed);
  return UndoOne(league, number, true);
}

namespace {

// The newest change in the log, read from its end: its entries, oldest
// first, and where its first line starts.
struct LastChange {
  std::vector<LogEntry> entries;
  bool whole = true;  // false: lines of a change whose last entry never came
  long start = 0;     // the offset of its first line
};

std::optional<LastChange> ReadLastChange(const League& league) {
  const std::string log = LogFile(league);
  long length = DosFileLength(log);
  if (length <= 0) return std::nullopt;
  std::string tail = DosReadTail(log, static_cast<long>(kMaxLogLineBytes) + 1);
  size_t lf = tail.rfind('\n');
  if (lf == std::string::npos) return std::nullopt;
  LastChange change;
  change.start = length - static_cast<long>(tail.size()) + static_cast<long>(lf) + 1;  // after the last whole line
  bool damaged = false;
  std::set<long> named;  // a closing entry's lines
  long of = 0, previous = 0;
  DosForEachLineBackward(log, kMaxLogLineBytes, [&](std::string_view line, bool tooLong) {
    LogEntry e;
    try {
      if (tooLong) throw std::runtime_error("too long");
      e = ParseLogLine(line);
    } catch (const std::exception&) {
      damaged = change.entries.empty();
      return false;
    }
    if (change.entries.empty()) {
      of = e.of >= e.entry ? e.of : 0;
      if (e.record == 0) named.insert(e.lines.begin(), e.lines.end());
    } else if (e.entry != change.entries.front().entry - 1 || !((of != 0 && e.of == of) || named.count(e.entry))) {
      previous = e.entry;
      return false;
    }
    change.start -= static_cast<long>(line.size()) + 1;
    change.entries.insert(change.entries.begin(), std::move(e));
    return of != 0 || !named.empty();
  });
  // A line copied to the end, or lines out of order, are no change of the
  // program's: nothing is finished from them.
  if (damaged || change.entries.empty() || previous >= change.entries.front().entry) return std::nullopt;
  change.whole = of == 0 || of == change.entries.back().entry;
  if (!named.empty() && named.size() + 1 != change.entries.size()) return std::nullopt;
  return change;
}

// What a record of the change must be written with: its state after, when
// it still holds (or, for a new player, lacks) its state before.
struct Pending {
  long record;
  RecordIdentity after;
  bool added;  // a new player's record, not there yet
};
// Each record of the change once: its state before its first line (none for
// a player the change adds) and after its last.
struct RecordSpan {
  long record;
  std::optional<RecordIdentity> before;
  RecordIdentity after;
};
std::vector<RecordSpan> SpansOf(const LastChange& change) {
  std::vector<RecordSpan> spans;
  for (const LogEntry& e : change.entries) {
    if (e.record < 1 || !e.after) continue;
    auto it = std::find_if(spans.begin(), spans.end(), [&](const RecordSpan& s) { return s.record == e.record; });
    if (it == spans.end()) spans.push_back({e.record, e.before, *e.after});
    else it->after = *e.after;
  }
  return spans;
}
std::optional<RecordIdentity> StateNow(const std::vector<RecordIdentity>& now, long record) {
  size_t at = static_cast<size_t>(record - 1);
  if (at < now.size()) return now[at];
  return std::nullopt;
}
bool HoldsBefore(const RecordSpan& s, const std::optional<RecordIdentity>& is) {
  return s.before ? is && *is == *s.before : !is;
}
// Nothing pending when every record holds its state after; nullopt when a
// record holds neither state (changed outside the program since: left be).
std::optional<std::vector<Pending>> PendingOf(const LastChange& change, const std::vector<RecordIdentity>& now) {
  std::vector<Pending> pending;
  for (const RecordSpan& s : SpansOf(change)) {
    std::optional<RecordIdentity> is = StateNow(now, s.record);
    if (is && *is == s.after) continue;
    if (!HoldsBefore(s, is) || (s.after[0] != '*' && !StateProblem(s.after).empty())) return std::nullopt;
    pending.push_back({s.record, s.after, !is});
  }
  return pending;
}
// Whether no record has seen a change (each holds its state before it).
bool NoneSeen(const LastChange& change, const std::vector<RecordIdentity>& now) {
  for (const RecordSpan& s : SpansOf(change))
    if (!HoldsBefore(s, StateNow(now, s.record))) return false;
  return true;
}

std::string FinishedText(const LastChange& change) {
  const LogEntry& last = change.entries.back();
  std::string date = last.gameDate;
  if (last.kind == LogKind::kResult || last.kind == LogKind::kGame) {
    if (auto d = ParseIsoDate(date)) return "Finished the game of " + IsoDate(*d) + " that was cut off.";
    return "Finished the game of entry " + std::to_string(last.entry) + " that was cut off.";
  }
  if (last.kind == LogKind::kImport) return "Finished the import of entry " + std::to_string(last.entry) + " that was cut off.";
  if (last.kind == LogKind::kUndo) return "Finished the undo of entry " + std::to_string(last.undoes) + " that was cut off.";
  return "Finished entry " + std::to_string(last.entry) + " that was cut off.";
}

// Whether `change`, the log's last, is cut off: logged whole with a record
// still short of it, or never closed and seen by no record.
bool IsCutOff(const LastChange& change, const std::vector<RecordIdentity>& now) {
  if (!change.whole) return NoneSeen(change, now);
  std::optional<std::vector<Pending>> pending = PendingOf(change, now);
  return pending && !pending->empty();
}

}  // namespace

bool ChangeCutOff(const League& league, const std::string& existing) {
  std::optional<LastChange> seen = ReadLastChange(league);
  if (!seen) return false;
  // The change's records as the caller holds them under the lock (no
  // second read); the others are never looked at.
  std::vector<RecordIdentity> now(std::min<size_t>(existing.size() / kPlayerRecordLength, kMaxRecordNumber));
  for (const RecordSpan& span : SpansOf(*seen))
    if (span.record >= 1 && static_cast<size_t>(span.record) <= now.size())
      now[static_cast<size_t>(span.record - 1)] =
          IdentityOf(existing.substr(static_cast<size_t>(span.record - 1) * kPlayerRecordLength, kIdentityBytes));
  return IsCutOff(*seen, now);
}

std::string FinishCutOffChange(const League& league) {
  std::optional<LastChange> seen = ReadLastChange(league);
  if (!seen) return "";
  if (!IsCutOff(*seen, CurrentIdentities(league))) return "";
  // Done again under the lock: another copy may have finished it meanwhile.
  std::string done;
  DosWriteRecords(DatFile(league), league.home.askRetry, kPlayerRecordLength, kMaxRecordNumber,
                  [&](const std::string& existing) -> std::optional<RecordWrites> {
    std::optional<LastChange> again = ReadLastChange(league);
    if (!again || again->start != seen->start || again->entries.size() != seen->entries.size()) return std::nullopt;
    const std::vector<RecordIdentity> current = CurrentIdentities(league);
    if (!again->whole) {
      // Its lines were flushed but never its last: no record was written.
      if (NoneSeen(*again, current)) DosCutBack(LogFile(league), AppendMark{again->start, ""});
      return std::nullopt;
    }
    std::optional<std::vector<Pending>> still = PendingOf(*again, current);
    if (!still || still->empty()) return std::nullopt;
    RecordWrites writes;
    for (const Pending& p : *still) {
      size_t at = static_cast<size_t>((p.record - 1) * kPlayerRecordLength);
      std::string rec = p.added || at >= existing.size() ? NewRecordOf(p.after) : existing.substr(at, kPlayerRecordLength);
      rec.replace(0, kIdentityBytes, p.after);
      writes[p.record] = rec;
    }
    done = FinishedText(*again);
    return writes;
  }, nullptr);
  return done;
}
