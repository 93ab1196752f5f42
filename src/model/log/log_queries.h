#pragma once
#include <functional>
#include <set>
#include <string>

#include "model/league/dates.h"
#include "model/log/game_log.h"

// Parts of the game log found through its summary: only the lines asked for
// are read and parsed, so a season's log, or ten, stays quick to query.
// Applied and undone are as for the whole log.

// Just these records' entries.
GameLog ReadGameLogOf(const League& league, const std::set<long>& records);
// The entries of the records that a line names the player on (UTF-8, any
// case), from that line on.
GameLog ReadGameLogOfPlayer(const League& league, const std::string& utf8Name);
// The team games' entries (results), with the entries that undo them.
GameLog ReadResults(const League& league);
// Only the team games of that date ("YYYY-MM-DD", or "" for those with
// none): what the same-game check needs, found through the summary.
GameLog ReadResultsOn(const League& league, const std::string& date);
// The team games' entries that stand (applied, not undone), oldest first.
std::vector<LogEntry> StandingResults(const League& league);
// The same of one date alone: what the same-game check asks.
std::vector<LogEntry> StandingResultsOn(const League& league, const std::string& date);
// Just the entries numbered so (every copy of each), each as it stands.
GameLog ReadEntries(const League& league, const std::set<long>& entries);
// The entries numbered so, and every entry of their records.
GameLog ReadGameLogOfEntries(const League& league, const std::set<long>& entries);
// Every entry in log order, one at a time, in memory that does not grow
// with the log; returns the note for torn or damaged lines ("" for none).
std::string ForEachLogEntry(const League& league, const std::function<void(const LogEntry& entry)>& each);
// The same as the log stores each line (checked to be one JSON object,
// parsed only where its standing needs it), for what passes the log on.
struct StoredLine {
  std::string_view text;  // without its LF
  bool applied = true, undone = false;
};
std::string ForEachStoredLine(const League& league, const std::function<void(const StoredLine& line)>& each);

// The number of the log's newest entry, from its last lines (0 for none).
long NewestEntryNumber(const League& league);
// The log's first entry, read from its first line alone (nothing when
// there is no log or the line is damaged): where a season says it began.
std::optional<LogEntry> FirstLogEntry(const League& league);

// The date of the newest game in the log's last lines that names its date;
// nothing when none does. Where a form's date starts.
std::optional<CalendarDate> LastGameDate(const League& league);
