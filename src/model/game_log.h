#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/league.h"
#include "model/player_record.h"

// The log beside a league's files (BASE.log): one JSON object a line, one
// line per stored change, written and flushed before the record is.
enum class LogKind { kGame, kTotals, kRoster, kAdd, kDelete, kUndo };
const char* LogKindName(LogKind kind);  // "game", "totals", ...


// Entry numbers stay below 2^53, so that every program reading the log as
// JSON reads them exactly; a line with a number beyond is a damaged line.
constexpr long kMaxEntryNumber = 1L << 53;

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
  // Worked out when the log is read:
  bool applied = true;        // the record went on from `before` (it may have changed again since)
  bool undone = false;        // a later undo took it back
};

// What a change is, before the program knows its record's states.
struct Change {
  Change(LogKind k, std::vector<int> c = {}, long u = 0, std::string d = "")
      : kind(k), counts(std::move(c)), undoes(u), gameDate(std::move(d)) {}
  LogKind kind;
  std::vector<int> counts;  // for a game
  long undoes;
  std::string gameDate;     // a game's own date, "YYYY-MM-DD", when given
};

std::string LogFile(const League& league);
// Appends the entry for a change of `record` from `before` to `after`; the
// caller holds the player file's lock. Returns the entry's number.
long AppendLogEntry(const League& league, const Change& change, long record, const std::optional<RecordIdentity>& before,
                    const std::optional<RecordIdentity>& after);

struct GameLog {
  std::vector<LogEntry> entries;  // oldest first
  std::string note;               // a torn or unreadable line, for the user
};
// The league's log with each entry's applied and undone worked out against
// the player file as it is now. A league without a log has none.
// With `onlyRecord`, just that record's entries (lines of other records are
// not even parsed: a season's log stays quick to show).
GameLog ReadGameLog(const League& league, long onlyRecord = 0);
// Just these records' entries (all when the set is empty).
GameLog ReadGameLogOf(const League& league, const std::set<long>& onlyRecords);
// The entries of the records that a line names the player on (UTF-8, any
// case), from that line on: found on the bytes in one pass, and only those
// lines parsed.
GameLog ReadGameLogOfPlayer(const League& league, const std::string& utf8Name);
// Entry `number` and the later entries of its record, with applied and
// undone worked out, read from the log's end back to the entry: what an
// undo needs. Nothing when the numbers do not run in order from the end to
// it (a copied or damaged line), or it is not there: read it all then.
std::optional<std::vector<LogEntry>> EntryAndLater(const League& league, long number);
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
// The player file's records as they are now, record 1 first.
std::vector<RecordIdentity> CurrentIdentities(const League& league);
// What the entry did, in a few words: a game's counts (AB R H 2B 3B HR RBI
// BB SO SB E), the counts a correction changed, the name or team a roster
// change changed, "added", "deleted", "undoes entry N".
std::string DescribeChange(const LogEntry& entry);
// "LAST, FIRST" of an identity.
std::string IdentityName(const RecordIdentity& identity);
