#pragma once
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/batting/batting_line_layout.h"
#include "model/league/league.h"
#include "model/league/player_record.h"
#include "host/dos.h"

// The log beside a league's files (BASE.log): one JSON object a line, one
// line for each record a change touches (and one closing a team game or its
// undo), a change's lines written and flushed together before its records.
// A "result" is a team's game as a whole (date, opponent, score), written
// after its players' game entries; it changes no record (record 0).
// kSeason: the first entry of a season started from a closed one.
// kSheet: closes a team's season totals imported from a sheet, as kResult
// closes a team's game; either goes back whole.
// kImport: closes an import, every entry from its `from` on: players added,
// team games, a sheet; all of it goes back whole.
enum class LogKind { kGame, kTotals, kRoster, kAdd, kDelete, kUndo, kResult, kSeason, kSheet, kImport };
constexpr int kLogKinds = 10;
// An entry that closes a change of several records and names its lines.
inline bool ClosesAChange(LogKind kind) {
  return kind == LogKind::kResult || kind == LogKind::kSheet || kind == LogKind::kImport;
}
const char* LogKindName(LogKind kind);  // "game", "totals", ...

const char* ExtraCode(int extra);  // "hbp", "sf", "sh"

// A team game's result: the team, the other team (0: one from outside the
// league) and the runs for and against (-1 when no score was given).
struct GameResult {
  int team = 0;
  int opponent = 0;
  int runsFor = -1, runsAgainst = -1;
  bool HasScore() const { return runsFor >= 0; }
};

// Entry numbers stay below 2^53, so that every program reading the log as
// JSON reads them exactly; a line with a number beyond is a damaged line.
constexpr long kMaxEntryNumber = 1L << 53;
// No entry comes near this; a longer line is damage and is never read whole.
constexpr size_t kMaxLogLineBytes = 64 << 10;

struct LogEntry {
  long entry = 0;             // running number
  std::string time;           // "2026-12-12T19:30:05"
  LogKind kind = LogKind::kGame;
  long record = 0;
  std::string player;         // "LAST, FIRST" in UTF-8
  std::optional<RecordIdentity> before, after;
  std::vector<int> counts;    // a game's twelve counts, in stat-line order
  long undoes = 0;            // for an undo: the entry it took back
  std::string gameDate;       // a game's own date, when one was given
  std::optional<ExtraCounts> extras;  // a game's, when entered
  // A sheet's totals: what they add to the games played and the HBP SF SH
  // the log counts, so that those become the sheet's (G, HBP, SF, SH).
  std::optional<std::array<int, 4>> adds;
  // A result, and its players' entries.
  GameResult result;
  std::vector<long> lines;
  long of = 0;                // in a change of several entries: its last entry
  bool ranged = false;        // `lines` stored as "from": every entry up to this one
  std::string chain;          // the check linking its line to the one before ("" in an older log)
  // A season's start: the season it closed, the SHA-256 of each of that
  // season's files by name, and each carried player's record now and then.
  std::string closedSeason;
  std::map<std::string, std::string> seasonFiles;
  std::vector<std::pair<long, long>> carried;
  // Worked out when the log is read:
  bool applied = true;        // the record went on from `before` (it may have changed again since)
  bool undone = false;        // a later undo took it back
};

// What a change is, before the program knows its record's states.
struct Change {
  LogKind kind = LogKind::kGame;
  std::vector<int> counts;  // for a game
  long undoes = 0;          // for an undo
  std::string gameDate;     // a game's own date, "YYYY-MM-DD", when given
  std::optional<ExtraCounts> extras;  // for a game, when entered
  std::optional<std::array<int, 4>> adds;  // for a sheet's totals: G HBP SF SH added
  GameResult result;        // for a result
  std::vector<long> lines;
  // The entries named are every one from the first of `lines` up to this
  // one, kept as "from": a change of thousands of entries stays one line.
  bool ranged = false;

  static Change Of(LogKind kind) {
    Change c;
    c.kind = kind;
    return c;
  }
  static Change UndoOf(long entry) {
    Change c = Of(LogKind::kUndo);
    c.undoes = entry;
    return c;
  }
};

std::string LogFile(const League& league);
// The line that opens a new season's log.
std::string SeasonStartLine(const std::string& time, const std::string& closedSeason,
                            const std::map<std::string, std::string>& files,
                            const std::vector<std::pair<long, long>>& carried);
// One record's change from `before` to `after`, as the log keeps it.
struct LogLine {
  Change change;
  long record = 0;
  std::optional<RecordIdentity> before, after;
};
// Appends a change's entries in one write and flushes them once; the caller
// holds the player file's lock. `closing`, when given, follows them and
// names them (a team game's result, or its undo). Each entry of a change of
// several names its last ("of"), so that a change cut short is known for one.
// Returns where they start, to take them back.
AppendMark AppendLogEntries(const League& league, const std::vector<LogLine>& lines, const Change* closing = nullptr);
// A change of several parts in one write: each part's lines, then its
// closing entry naming them (a team game's result, a sheet), and last the
// entry closing the whole change, which names every entry before it in
// the change (`ranged`). Every entry names the change's last (`of`).
struct LogPart {
  std::vector<LogLine> lines;
  std::optional<Change> closing;
};
AppendMark AppendLogChange(const League& league, const std::vector<LogPart>& parts, const Change* whole);

struct GameLog {
  std::vector<LogEntry> entries;  // oldest first
  std::string note;               // a torn or unreadable line, for the user
};
// The league's whole log with each entry's applied and undone worked out
// against the player file as it is now. A league without a log has none.
// (log_queries.h reads parts of it.)
GameLog ReadGameLog(const League& league);
// The note for a log whose last line was torn and whose `damaged` lines
// were skipped ("" for neither).
std::string LogNote(bool tornLastLine, int damaged);
// Entry `number` and the later entries of its record, with applied and
// undone worked out, read from the log's end back to the entry: what an
// undo needs. Nothing when the numbers do not run in order from the end to
// it (a copied or damaged line), or it is not there: read it all then.
std::optional<std::vector<LogEntry>> EntryAndLater(const League& league, long number);
// Every entry from number `first` on, read from the log's end back to it,
// with applied and undone worked out among them: what undoing a recent
// change needs. Nothing when the numbers do not run in order (read it all).
std::optional<std::vector<LogEntry>> EntriesFrom(const League& league, long first);
// The records of the lines numbered `entry` (more than one when the line
// was copied), found on the bytes without parsing.
std::set<long> RecordsOfEntry(const League& league, long entry);
// The newest entry of each record, found by one pass over the log's bytes
// that parses only those lines: what `check` needs, in memory that does not
// grow with the log. Nothing when such a line is damaged (read it all then).
std::optional<std::map<long, LogEntry>> NewestEntries(const League& league);
// The note for a log whose last line was torn, read from its last byte
// alone ("" otherwise): all a league needs of its log when it is loaded.
std::string GameLogTailNote(const League& league);
// What the rule of standing needs of a line: its record and its states.
struct StandingFacts {
  long record = 0;
  std::optional<size_t> before, after;  // the states, as hashes
  long entry = 0;
  std::vector<long> names;  // for a closing entry (record 0): the entries of its change
};
size_t StateHash(const RecordIdentity& state);
StandingFacts FactsOf(const LogEntry& entry);
// Whether each line (in log order, its later lines all among them) was
// applied: its record went on from its "before". An entry that closes a
// change of several records (a team game's result, or its undo) was applied
// when any of the entries it names was.
std::vector<bool> AppliedOf(const League& league, const std::vector<StandingFacts>& lines);
// Whether a line is one JSON object, checked whole (syntax and UTF-8).
bool IsJsonObjectLine(std::string_view line);
// An entry as the log stores it (no LF), for one read some other way.
std::string StoredLineOf(const LogEntry& e);
// Each line the program writes ends with "chain": the first hex digits of
// the SHA-256 of the chain of the line before it ("" for none) and of the
// line itself without it. A line changed, removed or added by hand breaks
// the chain there (`check` says where); logs of earlier versions have no
// chain, which starts at the first line written with one.
constexpr size_t kChainDigits = 16;
std::string ChainAfter(const std::string& previous, std::string_view unchained);
// The line (no LF) with its chain as its last field.
std::string Chained(const std::string& unchained, const std::string& chain);
// A stored line's chain, read from its end ("" when it has none).
std::string ChainOf(std::string_view line);
// The line as it was before its chain was added.
std::string UnchainedLine(std::string_view line);
// Where the log's chain breaks, in words: each line that does not follow
// the one before it, and each line without a check after the chain began.
std::vector<std::string> ChainBreaks(const League& league);
// One line of the log, parsed and checked; throws on a damaged line.
LogEntry ParseLogLine(std::string_view line);
// A result is undone when all its entries that were applied are undone (or
// it was undone itself).
void ResultsFollowTheirLines(std::vector<LogEntry>& entries);
// The player file's records as they are now, record 1 first.
std::vector<RecordIdentity> CurrentIdentities(const League& league);
// What the entry did, in a few words: a game's counts (AB R H 2B 3B HR RBI
// BB SO SB E), the counts a correction changed, the name or team a roster
// change changed, "added", "deleted", "undoes entry N".
// `brief` leaves out a game's counts of 0.
std::string DescribeChange(const LogEntry& entry, bool brief = false);
// "LAST, FIRST" of an identity.
std::string IdentityName(const RecordIdentity& identity);
