/*
 * Plans, logs, writes and takes back an import as one change under the player file's lock. Inside
 * the callback that DosWriteRecords runs with the file's bytes, a new ImportBuilder works through
 * the roster, then the games, then the sheet, against those bytes. Each step refuses by setting
 * `refusal` and `why` and returning false. Records follows each record from its state under the
 * lock to its state now, with the players added past the file's end. The builder's parts are
 * appended to the log before the changed records go back to be written; should the write fail, the
 * log is cut back to its mark. UndoImport checks, under the same lock, that every record still
 * holds what the import left, then logs and writes the states from before it.
 */
#include "model/store/change_writes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "model/log/game_log.h"
#include "model/league/league_names.h"
#include "model/log/log_queries.h"
#include "model/log/log_summary.h"
#include "model/league/player_names.h"
#include "model/league/player_record.h"
#include "model/league/season_names.h"
#include "model/batting/batting_line.h"
#include "host/dos.h"

namespace {

// The records of the player file as they go through one change: what each
// held before it (none for a player it adds) and what it holds now.
struct Records {
  // The whole file as read, so that a changed record keeps every byte past its identity.
  std::string existing;  // the file's bytes under the lock
  long count = 0;        // records in the file
  // Records whose first byte is not '*', among those read; Add raises it for each new player and
  // checks it against kMaxPlayers.
  int live = 0;
  // Each record's identity by number, read from the file and then updated as the plan goes on.
  std::map<long, RecordIdentity> now;
  // Numbers past the file's end given to players this change adds; they have no bytes in
  // `existing`.
  std::set<long> added;

  explicit Records(const std::string& bytes) : existing(bytes) {
    // The count is rounded, so a last partial record at least half a record long counts and a
    // shorter one does not: 2.5 records' bytes count 3, 2.4 count 2.
    count = std::lround(static_cast<double>(bytes.size()) / kPlayerRecordLength);
    // Records past kMaxRecordNumber are never looked at. The break below keeps a rounded-up record
    // that starts past the end from being read.
    for (long r = 1; r <= count && r <= kMaxRecordNumber; ++r) {
      size_t at = static_cast<size_t>((r - 1) * kPlayerRecordLength);
      if (at >= bytes.size()) break;
      RecordIdentity id = IdentityOf(bytes.substr(at, kPlayerRecordLength));
      if (id[0] != '*') ++live;
      now[r] = id;
    }
  }
  // What is written: the whole record of each one changed.
  RecordWrites Writes(const std::map<long, RecordIdentity>& before) const {
    RecordWrites writes;
    for (const auto& [r, id] : now) {
      auto was = before.find(r);
      // Only added records and records whose identity differs from `before` are written. A record
      // missing from `before` that was not added is skipped.
      if (!added.count(r) && (was == before.end() || was->second == id)) continue;
      // An added record has no bytes to keep, so it is built from its identity alone.
      std::string rec = added.count(r) ? NewRecordOf(id)
                                       : existing.substr(static_cast<size_t>((r - 1) * kPlayerRecordLength), kPlayerRecordLength);
      rec.replace(0, kIdentityBytes, id);
      writes[r] = rec;
    }
    return writes;
  }
};

using GameKey = std::tuple<std::string, int, int, int, int>;
// The key a stored game is matched on: its date, both teams and both scores.
GameKey KeyOf(const std::string& date, const GameResult& r) {
  return {date, r.team, r.opponent, r.runsFor, r.runsAgainst};
}

// The plan of an import worked out against the files as they are.
class ImportBuilder {
 public:
  // `before_` is copied from `records_` after it is built; this works only because `records_` is
  // declared ahead of `before_` among the members.
  ImportBuilder(const League& league, const std::string& existing, ImportCounts& counts)
      : league_(league), records_(existing), before_(records_.now), counts_(counts) {}

  Refusal refusal = Refusal::kNone;
  std::string why;

  // With `namesakes` false, a player whose exact name is already live on his team is refused. This
  // includes one added earlier in this same roster, since Add indexes him.
  bool Roster(const std::vector<NewPlayer>& roster, bool namesakes) {
    for (const NewPlayer& p : roster) {
      if (!namesakes && Find(p, false))
        return Refuse(Refusal::kInvalid, Named(p) + " is already on team " + std::to_string(p.team) + ".");
      if (!Add(p)) return false;
    }
    return true;
  }

  // `stored` counts each stored game's key, so duplicates are skipped as many times as they are
  // stored. With two stored copies of one key, the first two imported games with that key are
  // skipped and a third goes on to be checked and stored.
  bool Games(const std::vector<ImportedGame>& games) {
    if (games.empty()) return true;
    const std::vector<LogEntry> standing = StandingResults(league_);
    std::map<GameKey, int> stored;
    for (const LogEntry& e : standing) ++stored[KeyOf(e.gameDate, e.result)];
    for (const ImportedGame& g : games) {
      // Every game is checked for teams and score before it can be skipped.
      if (!Valid(g)) return false;
      // A game stored already is skipped, each stored copy once (a double-header).
      if (int& left = stored[KeyOf(g.date, g.result)]; left > 0) {
        --left;
        ++counts_.skipped;
        continue;
      }
      std::vector<LogEntry> otherSide;
      // Only the opponent's stored entries are passed, so SameGameClash can only find the other
      // side's box score giving another score. A game against an outside team (opponent 0) finds
      // none.
      for (const LogEntry& e : standing)
        if (e.result.team == g.result.opponent) otherSide.push_back(e);
      if (std::string clash = SameGameClash(otherSide, g.result, g.date); !clash.empty())
        return Refuse(Refusal::kOtherSide, g.where + ": " + clash);
      if (!Game(g)) return false;
      ++counts_.games;
    }
    return true;
  }

  // Refused when the team already has a game entry standing, unless `overGames`. Each player is
  // then found (folded names allowed) or added, and gets the sheet's totals in place of his
  // figures.
  bool Sheet(const ImportedSheet& sheet) {
    if (!sheet.overGames && TeamHasGames(sheet.team))
      return Refuse(Refusal::kInvalid, "Team " + std::to_string(sheet.team) +
                                           " has games entered; --replace sets its players' totals anyway.");
    LogPart part;
    std::set<long> seen;
    const PlayerExtras counted = ExtraFiguresOf(league_);
    for (const SheetLine& line : sheet.players) {
      long r = Find(line.player, true);
      if (!r && !(r = Add(line.player))) return false;
      // Two rows that resolve to one record refuse the sheet, even when their names differ only by
      // accents or case.
      if (!seen.insert(r).second) return Refuse(Refusal::kInvalid, Named(line.player) + " has two rows.");
      std::string problem;
      // Stored counts of zero make the sheet's totals the player's whole figures.
      RecordIdentity next = WithFigures(records_.now[r], line.totals, BattingCounts{}, problem);
      if (!problem.empty()) return Refuse(Refusal::kInvalid, Named(line.player) + ": " + problem);
      Change change = Change::Of(LogKind::kTotals);
      if (line.games || line.extras) {
        auto was = counted.find(r);
        // A player just added has no counted games or extras; the others start from what the log
        // counted for them.
        ExtraFigures now = was != counted.end() && !records_.added.count(r) ? was->second : ExtraFigures{};
        ExtraCounts extras = line.extras.value_or(now.extras);
        // The log is told only the difference. For example, with 10 games and 2 HBP counted and a
        // sheet of 12 games and no extras, adds is {2, 0, 0, 0}.
        change.adds = std::array<int, 4>{line.games.value_or(now.games) - now.games, extras[kHBP] - now.extras[kHBP],
                                         extras[kSF] - now.extras[kSF], extras[kSH] - now.extras[kSH]};
        // An all-zero difference is dropped, so the totals line carries no adds.
        if (*change.adds == std::array<int, 4>{}) change.adds.reset();
      }
      part.lines.push_back({change, r, records_.now[r], next});
      records_.now[r] = next;
    }
    // A sheet with no players logs nothing, not even its closing entry.
    if (part.lines.empty()) return true;
    part.closing = Change::Of(LogKind::kSheet);
    part.closing->result.team = sheet.team;
    parts_.push_back(std::move(part));
    return true;
  }

  // Nothing to log; StoreImport then writes nothing.
  bool Empty() const { return adds_.lines.empty() && parts_.empty(); }
  // The log's parts: the players added first, so that each later line of
  // theirs goes on from the state the log gave them.
  std::vector<LogPart> Parts() const {
    std::vector<LogPart> parts;
    if (!adds_.lines.empty()) parts.push_back(adds_);
    parts.insert(parts.end(), parts_.begin(), parts_.end());
    return parts;
  }
  // Compared against the states read under the lock, not against those of the plan's earlier
  // steps.
  RecordWrites Writes() const { return records_.Writes(before_); }

  // The league as it stands after the change.
  League After() const {
    League after = league_;
    for (const auto& [r, id] : records_.now)
      if (records_.added.count(r) || before_.at(r) != id) Follow(after, r, id);
    return after;
  }

 private:
  bool Refuse(Refusal r, std::string text) {
    refusal = r;
    why = std::move(text);
    return false;
  }
  // Whether a game entry that stands is of a player of the team.
  bool TeamHasGames(int team) const {
    bool any = false;
    ForEachLogEntry(league_, [&](const LogEntry& e) {
      if (e.kind == LogKind::kGame && e.applied && !e.undone && e.after && IdentityTeam(*e.after) == team) any = true;
    });
    return any;
  }
  static std::string Named(const NewPlayer& p) { return IdentityName(MakeIdentity("", p.lastName, p.firstName, p.team)); }

  // A live player of that name on that team, as the file holds it now (and
  // with accents and case folded away when `folded`); 0 for none. The first
  // record of a name is the one found, as the roster lists them.
  using NameIndex = std::map<std::tuple<int, std::string, std::string>, long>;
  // `key` is NameKey or FoldedNameKey, so both indexes share one layout.
  static std::tuple<int, std::string, std::string> NameKeyOf(const RecordIdentity& id, std::string (*key)(const std::string&)) {
    return {IdentityTeam(id), key(IdentityLastName(id)), key(IdentityFirstName(id))};
  }
  // Deleted records are not indexed. try_emplace keeps the first record of a name, and records are
  // indexed in rising number, so the lowest record wins; a player added later never displaces an
  // earlier namesake.
  void Index(long r, const RecordIdentity& id) {
    if (id[0] == '*') return;
    exact_.try_emplace(NameKeyOf(id, NameKey), r);
    folded_.try_emplace(NameKeyOf(id, FoldedNameKey), r);
  }
  // The indexes are built on the first lookup from `records_.now`, which then already holds any
  // players added before it. An exact match is always tried first, and the folded index only when
  // `folded`.
  long Find(const NewPlayer& p, bool folded) {
    if (!indexed_) {
      for (const auto& [r, id] : records_.now) Index(r, id);
      indexed_ = true;
    }
    auto exact = exact_.find({p.team, NameKey(p.lastName), NameKey(p.firstName)});
    if (exact != exact_.end()) return exact->second;
    if (!folded) return 0;
    auto near = folded_.find({p.team, FoldedNameKey(p.lastName), FoldedNameKey(p.firstName)});
    return near != folded_.end() ? near->second : 0;
  }

  // A new player at the end of the file; 0 when he cannot be added.
  long Add(const NewPlayer& p) {
    // Team numbers from 0 to the league's team count are taken.
    if (p.team < 0 || p.team > league_.teamCount)
      return Refuse(Refusal::kInvalid, "Maximum team number is " + std::to_string(league_.teamCount) + ".");
    RecordIdentity id = IdentityOf(NewPlayerRecord(NewPlayerLine(p.lastName, p.firstName, p.team), p.lastName,
                                                   p.firstName, p.team));
    if (std::string problem = StateProblem(id); !problem.empty()) return Refuse(Refusal::kInvalid, problem);
    // The next number after the file and the players added so far. For example, a 40-record file
    // with 2 added gives 43. The league limit is checked before the file limit, so a plan past
    // both refuses with kLeagueFull.
    long r = records_.count + static_cast<long>(records_.added.size()) + 1;
    if (records_.live + 1 > kMaxPlayers)
      return Refuse(Refusal::kLeagueFull, "The league would pass " + std::to_string(kMaxPlayers) + " players.");
    if (r > kMaxRecordNumber)
      return Refuse(Refusal::kFileFull, "The player file would pass record " + std::to_string(kMaxRecordNumber) + ".");
    ++records_.live;
    records_.added.insert(r);
    records_.now[r] = id;
    if (indexed_) Index(r, id);
    // An add line has no state before; Parts logs these lines ahead of all others.
    adds_.lines.push_back({Change::Of(LogKind::kAdd), r, std::nullopt, id});
    ++counts_.added;
    return r;
  }

  // The team must be one of the league's, and the opponent one of the league's other teams or 0. A
  // score is two negatives (no score) or two figures from 0 to 999.
  bool Valid(const ImportedGame& g) {
    const GameResult& r = g.result;
    if (r.team < 1 || r.team > league_.teamCount || r.opponent < 0 || r.opponent > league_.teamCount ||
        r.opponent == r.team)
      return Refuse(Refusal::kInvalid, g.where + ": team " + std::to_string(r.team) + " against " +
                                           (r.opponent ? "team " + std::to_string(r.opponent) : std::string("a team from outside")) +
                                           ": the teams must be two of the league's 1 to " +
                                           std::to_string(league_.teamCount) + ", or one and a team from outside.");
    // A score of -1 to 3 is refused: only one side given.
    if ((r.runsFor < 0) != (r.runsAgainst < 0) || r.runsFor > 999 || r.runsAgainst > 999)
      return Refuse(Refusal::kInvalid, g.where + ": a score is two numbers from 0 to 999, or none.");
    return true;
  }

  bool Game(const ImportedGame& g) {
    // One player's two lines (two namesakes the box cannot tell apart) are one.
    std::vector<std::pair<long, ImportedLine>> lines;
    for (const ImportedLine& l : g.lines) {
      NewPlayer p = l.player;
      // The box's team overrides whatever team the line named, so players are found and added on
      // the game's team.
      p.team = g.result.team;
      long r = Find(p, true);
      if (!r && !(r = Add(p))) return false;
      auto same = std::find_if(lines.begin(), lines.end(), [&](const auto& x) { return x.first == r; });
      if (same == lines.end()) {
        lines.push_back({r, l});
        continue;
      }
      // A second line of one record is summed into the first. Missing extras count as zero, so the
      // merged line always has extras, and all-zero extras are dropped again at the change below.
      for (int i = 0; i < kStatCount; ++i) same->second.entered[i] += l.entered[i];
      ExtraCounts sum = same->second.extras.value_or(ExtraCounts{});
      for (size_t i = 0; i < kExtraCount; ++i) sum[i] += l.extras.value_or(ExtraCounts{})[i];
      same->second.extras = sum;
    }
    LogPart part;
    for (const auto& [r, l] : lines) {
      const RecordIdentity& was = records_.now[r];
      BattingCounts entered = l.entered;
      // Total bases are worked out again from the other figures before any check.
      entered[kTB] = GameCounts(entered)[kTB];
      // The stored figures are the record as the import has left it so far, so an earlier game of
      // this import counts toward the 999 limit.
      std::string problem = FiguresProblem(entered, ReadStatCounts(was), l.extras);
      if (!problem.empty()) return Refuse(Refusal::kInvalid, g.where + ": " + IdentityName(was) + ": " + problem);
      RecordIdentity next = WithFigures(was, entered, ReadStatCounts(was), problem);
      Change change = Change::Of(LogKind::kGame);
      BattingCounts game = GameCounts(entered);
      change.counts.assign(game.v.begin(), game.v.end());
      change.gameDate = g.date;
      if (l.extras && *l.extras != ExtraCounts{}) change.extras = l.extras;
      part.lines.push_back({change, r, was, next});
      records_.now[r] = next;
    }
    // The closing result entry ends the part and names its lines in the log.
    part.closing = Change::Of(LogKind::kResult);
    part.closing->gameDate = g.date;
    part.closing->result = g.result;
    parts_.push_back(std::move(part));
    return true;
  }

  // Referenced, not copied: the caller's league must outlive the builder.
  const League& league_;
  Records records_;
  const std::map<long, RecordIdentity> before_;
  // The caller's counts, filled in place.
  ImportCounts& counts_;
  // Every add line of the whole import, logged as one part ahead of the others.
  LogPart adds_;
  // One part per game stored and one for the sheet, in plan order.
  std::vector<LogPart> parts_;
  bool indexed_ = false;
  NameIndex exact_, folded_;  // names stay as they are through an import
};

}  // namespace

// A closed season is refused before the file is locked.
WriteResult StoreImport(const League& league, const ImportPlan& plan, ImportCounts& counts, bool checkOnly) {
  if (std::string closed = ClosedSeasonRefusal(league); !closed.empty()) return Refused(league, Refusal::kClosed, closed);
  std::optional<ImportBuilder> built;
  std::optional<AppendMark> logged;
  const std::string log = LogFile(league);
  DosWriteRecords(
      LeagueFile(league, ".dat"), league.home.askRetry, kPlayerRecordLength, kMaxRecordNumber,
      [&](const std::string& existing) -> std::optional<RecordWrites> {
        // Each run of the callback starts from zero counts and a builder over the bytes it is
        // handed, so a run repeated under the lock does not add to an earlier one.
        counts = ImportCounts{};
        built.emplace(league, existing, counts);
        ImportBuilder& b = *built;
        // A change another copy left cut off by a crash must be finished by a load first; nothing
        // is planned on top of it.
        if (ChangeCutOff(league, existing)) {
          b.refusal = Refusal::kChanged;
          b.why = "The league was changed by another copy meanwhile.";
          return std::nullopt;
        }
        // Any refusal returns nullopt, so nothing is logged or written; the refusal stays in the
        // builder for after the write.
        if (!b.Roster(plan.roster, plan.namesakes) || !b.Games(plan.games) || (plan.sheet && !b.Sheet(*plan.sheet)))
          return std::nullopt;
        // A check-only run stops here with every check passed. `logged` stays unset, and the
        // league is returned as it was.
        if (checkOnly || b.Empty()) return std::nullopt;
        Change whole = Change::Of(LogKind::kImport);
        // The log is appended, with the import's own entry closing it, before the records are
        // handed back to be written.
        logged = AppendLogChange(league, b.Parts(), &whole);
        return b.Writes();
      },
      [&] {
        if (!logged) return;
        try {
          DosCutBack(log, *logged);
        } catch (const DosError&) {
        }
      });
  if (built->refusal != Refusal::kNone) return Refused(league, built->refusal, built->why);
  // Nothing was logged: a check-only run or an empty plan.
  if (!logged) return WriteResult(league);
  return WriteResult(built->After());
}

namespace {

// An import's undo worked out from its lines: each line's undo, newest
// first, going on from what the line left; each record's state now and
// what it returns to. `why` says what keeps it from being undone.
struct ImportUndo {
  std::vector<LogLine> lines;
  std::map<long, RecordIdentity> expected, target;
  std::string why;
};
// Reads the log from the import's first line to its end, so later changes of its records are seen.
// When that read gives nothing, only the import's own lines are read.
ImportUndo UndoOfImport(const League& league, const LogEntry& import, const std::string& which) {
  ImportUndo u;
  GameLog parts;
  if (auto recent = import.lines.empty() ? std::nullopt : EntriesFrom(league, import.lines.front()))
    parts.entries = std::move(*recent);  // its lines and every change after them
  else
    parts = ReadGameLogOfEntries(league, std::set<long>(import.lines.begin(), import.lines.end()));
  const std::set<long> mine(import.lines.begin(), import.lines.end());
  std::map<long, const LogEntry*> byNumber;
  for (const LogEntry& e : parts.entries)
    if (mine.count(e.entry)) byNumber[e.entry] = &e;
  // Newest line first, stopping at the first reason found. Lines not found, not applied, already
  // undone, or without a record are passed over.
  for (auto n = import.lines.rbegin(); n != import.lines.rend() && u.why.empty(); ++n) {
    auto it = byNumber.find(*n);
    if (it == byNumber.end()) continue;
    const LogEntry& line = *it->second;
    if (line.record < 1 || !line.after || !line.applied || line.undone) continue;
    // Only entries after the import's own closing entry can block it; its own lines come before
    // that entry.
    for (const LogEntry& later : parts.entries)
      if (later.entry > import.entry && later.record == line.record && later.applied && !later.undone &&
          later.kind != LogKind::kUndo)
        u.why = which + " was not undone: entry " + std::to_string(later.entry) + " changed " +
                IdentityName(*line.after) + " later; undo that first.";
    // An added player goes back to his added state, marked deleted. Any other record goes back to
    // its state before the line, which must be a valid record.
    RecordIdentity back = line.before ? *line.before : *line.after;
    if (!line.before) back[0] = '*';  // an added player leaves the list again
    else if (std::string problem = StateProblem(back); !problem.empty() && u.why.empty())
      u.why = which + " would write a record that is not valid (" + problem + "): it was not undone.";
    // `expected` keeps the newest line's state after, which the file should hold now. `target` is
    // overwritten down to the oldest line's state before. For example, record 12 added then given
    // a game: expected is the after-game state, and target is the added state marked '*'.
    u.expected.try_emplace(line.record, *line.after);
    u.target[line.record] = back;
    u.lines.push_back({Change::UndoOf(line.entry), line.record, *line.after, back});
  }
  return u;
}

}  // namespace

WriteResult UndoImport(const League& league, const LogEntry& import, const std::string& which) {
  auto refuse = [&](const std::string& why) { return Refused(league, Refusal::kUndo, why); };
  // An import already undone is refused before the log is read.
  if (import.undone) return refuse(which + " was undone already.");
  const ImportUndo u = UndoOfImport(league, import, which);
  if (!u.why.empty()) return refuse(u.why);
  const std::vector<LogLine>& undo = u.lines;
  const std::map<long, RecordIdentity>&expected = u.expected, &target = u.target;
  bool changed = false, cutOff = false;
  std::optional<AppendMark> logged;
  DosWriteRecords(
      LeagueFile(league, ".dat"), league.home.askRetry, kPlayerRecordLength, kMaxRecordNumber,
      [&](const std::string& existing) -> std::optional<RecordWrites> {
        // Re-read from the bytes under the lock; `before` lets Writes pick out only the records
        // this undo changes.
        Records records(existing);
        const std::map<long, RecordIdentity> before = records.now;
        if ((cutOff = ChangeCutOff(league, existing))) return std::nullopt;
        for (const auto& [r, id] : expected) {
          auto now = records.now.find(r);
          // A record gone from the file, or holding anything else, means a change from outside the
          // program; nothing is logged.
          if (now == records.now.end() || now->second != id) {
            changed = true;
            return std::nullopt;
          }
          records.now[r] = target.at(r);
        }
        Change closing = Change::UndoOf(import.entry);
        // The undo lines go in one part, with no closing of their own; the entry that undoes the
        // import closes them.
        logged = AppendLogChange(league, {LogPart{undo, std::nullopt}}, &closing);
        return records.Writes(before);
      },
      [&] {
        if (logged) try {
            DosCutBack(LogFile(league), *logged);
          } catch (const DosError&) {
          }
      });
  if (cutOff) return Refused(league, Refusal::kChanged, "The league was changed by another copy meanwhile.");
  if (changed)
    return refuse(which + " was not undone: a player of it was changed outside the program since. Run hitbook check to see which records differ.");
  WriteResult done(league);
  // Targets marked '*' take the added players out of the table again.
  for (const auto& [r, id] : target) Follow(done.league, r, id);
  return done;
}
