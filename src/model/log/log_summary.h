#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/log/game_log.h"
#include "model/league/league.h"

// The summary beside the game log (BASE.sum): for every line of the log, in
// a fixed-size item, what the queries need without parsing the line. It is
// derived data and never the only copy: checked against the log each time it
// is read, caught up from the log when behind, made again when it is
// missing or damaged.
struct LogLineFacts {
  long offset = 0;   // where the line starts in the log
  long length = 0;   // its bytes, without the LF
  long entry = 0;    // 0 for a damaged line
  long record = 0;
  long undoes = 0;   // for an undo
  int kind = -1;     // a LogKind, or -1 for a damaged line
  bool applied = true;
  unsigned nameHash = 0;              // of the "player" field, upper-cased
  ExtraCounts extras{};               // a game's, or what a sheet's totals add
  int games = 0;                      // what a sheet's totals add to the games played
  long date = 0;                      // a result's game date as YYYYMMDD (0: none)
  GameResult result{};                // a result's teams and score
  bool chained = false;               // written with a chain (by this version)
  long from = 0;                      // an import's first entry
};

std::string LogSummaryFile(const League& league);
// A game's date, "YYYY-MM-DD", as the summary keeps it (YYYYMMDD; 0 for none).
long DateKey(const std::string& isoDate);
// The hash the summary keeps of an upper-cased UTF-8 name.
unsigned NameHash(std::string_view upperName);

struct SummaryScan {
  bool tornLastLine = false;  // the log's last line was never finished (it has no item)
};
// Every line's facts, oldest first. Should the summary turn out damaged part
// way, `each` is given nullptr: forget the lines given so far, they come
// again from the first.
SummaryScan ForEachLogLine(const League& league, const std::function<void(const LogLineFacts* line)>& each);
// The same from the summary's item `firstItem` on (its line's index); should
// the summary be no good from there, `each` is given nullptr and then every
// line from the first.
SummaryScan ForEachLogLineFrom(const League& league, long firstItem,
                               const std::function<void(const LogLineFacts* line)>& each);

// What a player's game entries that stand add up to beyond the stat line.
struct ExtraFigures {
  int games = 0;
  ExtraCounts extras{};
};
// By record; a league with no log has none. Kept in BASE.fig beside the
// summary (derived again), so that only the lines since are read.
using PlayerExtras = std::map<long, ExtraFigures>;
PlayerExtras ExtraFiguresOf(const League& league);

// A team game's result that stands (applied, not undone), as the summary
// keeps it.
struct ResultFacts {
  long entry = 0;
  long date = 0;  // YYYYMMDD, 0 for none
  GameResult result;
  bool chained = true;  // false: written by an earlier version
};
// Every one of the log's, oldest first; kept in BASE.fig with the figures.
// A log with results of an earlier version is read whole with `readAll`.
std::vector<ResultFacts> StandingResultFacts(const League& league,
                                             const std::function<std::vector<ResultFacts>()>& readAll);

// What the derived files (BASE.sum, BASE.fig) say that the whole log, read
// afresh, does not: each difference in words; none when they agree or are
// not there. Readers trust them after lighter checks; this reads it all.
std::vector<std::string> DerivedFileDifferences(const League& league);
// Both made again from the whole log (never the player file).
void RebuildDerivedFiles(const League& league);
