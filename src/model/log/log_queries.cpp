#include "model/log/log_queries.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "model/log/log_summary.h"
#include "host/dos.h"
#include "text/text.h"

namespace {

// The lines `keep` takes (told to forget all when given nullptr), parsed.
GameLog Selected(const League& league, const std::function<bool(const LogLineFacts*)>& keep) {
  std::vector<LogLineFacts> kept;
  std::set<long> undone;
  std::map<long, long> imports;  // an import's entry -> its first
  int damaged = 0;
  SummaryScan scan = ForEachLogLine(league, [&](const LogLineFacts* f) {
    if (!f) {
      keep(nullptr);
      kept.clear();
      undone.clear();
      imports.clear();
      damaged = 0;
      return;
    }
    if (f->kind < 0) ++damaged;
    if (f->kind == static_cast<int>(LogKind::kImport)) imports[f->entry] = f->from;
    if (f->kind == static_cast<int>(LogKind::kUndo) && f->applied) undone.insert(f->undoes);
    if (f->kind >= 0 && keep(f)) kept.push_back(*f);
  });
  std::vector<std::pair<long, size_t>> pieces;
  for (const LogLineFacts& f : kept) pieces.push_back({f.offset, static_cast<size_t>(f.length)});
  std::vector<std::string> lines = DosReadPieces(LogFile(league), pieces);
  // An import's undo takes back every entry of it.
  std::vector<std::pair<long, long>> undoneImports;
  for (const auto& [entry, from] : imports)
    if (undone.count(entry)) undoneImports.push_back({from, entry});
  GameLog log;
  for (size_t i = 0; i < kept.size(); ++i) {
    try {
      LogEntry e = ParseLogLine(lines[i]);
      e.applied = kept[i].applied;
      e.undone = undone.count(e.entry) > 0 ||
                 std::any_of(undoneImports.begin(), undoneImports.end(),
                             [&](const auto& range) { return e.entry >= range.first && e.entry < range.second; });
      // A log of an earlier version undid a team game a line at a time: the
      // game stands while any of its lines does.
      if (ClosesAChange(e.kind) && !e.lines.empty() &&
          std::all_of(e.lines.begin(), e.lines.end(), [&](long n) { return undone.count(n) > 0; }))
        e.undone = true;
      log.entries.push_back(std::move(e));
    } catch (const std::exception&) {
      ++damaged;  // changed since the summary was brought up to date
    }
  }
  ResultsFollowTheirLines(log.entries);
  log.note = LogNote(scan.tornLastLine, damaged);
  return log;
}

}  // namespace

GameLog ReadGameLogOf(const League& league, const std::set<long>& records) {
  return Selected(league, [&](const LogLineFacts* f) { return f && records.count(f->record) > 0; });
}

GameLog ReadGameLogOfPlayer(const League& league, const std::string& utf8Name) {
  // A record joins when a line names the player, and from there on its lines
  // are taken (what came before cannot change how they stand).
  std::set<long> records;
  const unsigned wanted = NameHash(UpperAscii(utf8Name));
  return Selected(league, [&](const LogLineFacts* f) {
    if (!f) {
      records.clear();
      return false;
    }
    if (records.count(f->record)) return true;
    if (utf8Name.empty() || f->nameHash != wanted || f->record < 1) return false;
    records.insert(f->record);
    return true;
  });
}

GameLog ReadResults(const League& league) {
  return Selected(league, [](const LogLineFacts* f) {
    return f && (f->kind == static_cast<int>(LogKind::kResult) || f->kind == static_cast<int>(LogKind::kSheet));
  });
}

GameLog ReadResultsOn(const League& league, const std::string& date) {
  const long key = DateKey(date);
  return Selected(league, [key](const LogLineFacts* f) {
    return f && f->kind == static_cast<int>(LogKind::kResult) && f->date == key;
  });
}

std::vector<LogEntry> StandingResults(const League& league) {
  std::vector<LogEntry> results;
  for (LogEntry& e : ReadResults(league).entries)
    if (e.kind == LogKind::kResult && e.applied && !e.undone) results.push_back(std::move(e));
  return results;
}

std::vector<LogEntry> StandingResultsOn(const League& league, const std::string& date) {
  std::vector<LogEntry> results;
  for (LogEntry& e : ReadResultsOn(league, date).entries)
    if (e.applied && !e.undone && e.gameDate == date) results.push_back(std::move(e));
  return results;
}

GameLog ReadEntries(const League& league, const std::set<long>& entries) {
  return Selected(league, [&](const LogLineFacts* f) { return f && entries.count(f->entry) > 0; });
}

GameLog ReadGameLogOfEntries(const League& league, const std::set<long>& entries) {
  std::set<long> records;
  ForEachLogLine(league, [&](const LogLineFacts* f) {
    if (!f) records.clear();
    else if (entries.count(f->entry)) records.insert(f->record);
  });
  return ReadGameLogOf(league, records);
}

long NewestEntryNumber(const League& league) {
  std::string tail = DosReadTail(LogFile(league), 256L << 10);
  long newest = 0;
  for (size_t end = tail.size(); end > 0 && newest == 0;) {
    size_t start = tail.rfind('\n', end - 1);
    start = start == std::string::npos ? 0 : start + 1;
    try {
      newest = ParseLogLine(std::string_view(tail.data() + start, end - start)).entry;
    } catch (const std::exception&) {
    }
    end = start == 0 ? 0 : start - 1;
  }
  return newest;
}

std::optional<LogEntry> FirstLogEntry(const League& league) {
  if (DosFileLength(LogFile(league)) <= 0) return std::nullopt;
  try {
    return ParseLogLine(DosReadFirstLine(LogFile(league), kMaxLogLineBytes));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

namespace {

// How every line of the log stands, from the summary alone: applied, the
// entries undone, each line's number and kind.
struct LineStanding {
  std::vector<bool> applied;
  std::vector<long> numbers;  // each line's entry, to find a result's lines
  std::vector<int> kinds;
  std::set<long> undone;
  int damaged = 0;
  SummaryScan scan;
  bool inOrder = true;

  bool Stands(long entry, bool& isApplied, bool& isUndone) const {
    auto it = inOrder ? std::lower_bound(numbers.begin(), numbers.end(), entry)
                      : std::find(numbers.begin(), numbers.end(), entry);
    if (it == numbers.end() || *it != entry) return false;
    isApplied = applied[static_cast<size_t>(it - numbers.begin())];
    isUndone = undone.count(entry) > 0;
    return true;
  }
  // A result stands as its lines do.
  void Follow(LogEntry& e) const {
    std::vector<LogEntry> group;
    for (long n : e.lines) {
      LogEntry part;
      part.entry = n;
      if (Stands(n, part.applied, part.undone)) group.push_back(part);
    }
    group.push_back(e);
    ResultsFollowTheirLines(group);
    e = group.back();
  }
};

LineStanding StandingOfLines(const League& league) {
  LineStanding s;
  s.scan = ForEachLogLine(league, [&](const LogLineFacts* f) {
    if (!f) {
      s = LineStanding{};
      return;
    }
    s.applied.push_back(f->applied);
    s.kinds.push_back(f->kind);
    // A damaged line repeats the number before it, so that the numbers stay
    // in order for the search (the real line comes first).
    s.numbers.push_back(f->entry ? f->entry : s.numbers.empty() ? 0 : s.numbers.back());
    if (f->kind < 0) ++s.damaged;
    if (f->kind == static_cast<int>(LogKind::kUndo) && f->applied) s.undone.insert(f->undoes);
  });
  s.inOrder = std::is_sorted(s.numbers.begin(), s.numbers.end());
  return s;
}

}  // namespace

std::string ForEachLogEntry(const League& league, const std::function<void(const LogEntry&)>& each) {
  // First the summary: how each line stands. Then the log itself, line by
  // line in step with it.
  const LineStanding standing = StandingOfLines(league);
  size_t index = 0;
  DosForEachLine(LogFile(league), kMaxLogLineBytes, [&](std::string_view line, bool tooLong) {
    size_t i = index++;
    if (i >= standing.applied.size() || tooLong || line.empty()) return;  // past the summary: written meanwhile
    LogEntry e;
    try {
      e = ParseLogLine(line);
    } catch (const std::exception&) {
      return;
    }
    e.applied = standing.applied[i];
    e.undone = standing.undone.count(e.entry) > 0;
    if (ClosesAChange(e.kind)) standing.Follow(e);
    each(e);
  });
  return LogNote(standing.scan.tornLastLine, standing.damaged);
}

std::string ForEachStoredLine(const League& league, const std::function<void(const StoredLine&)>& each) {
  const LineStanding standing = StandingOfLines(league);
  size_t index = 0;
  DosForEachLine(LogFile(league), kMaxLogLineBytes, [&](std::string_view line, bool tooLong) {
    size_t i = index++;
    if (i >= standing.applied.size() || tooLong || standing.kinds[i] < 0) return;
    StoredLine stored{line, standing.applied[i], false};
    if (standing.kinds[i] >= 0 && ClosesAChange(static_cast<LogKind>(standing.kinds[i]))) {
      try {
        LogEntry e = ParseLogLine(line);
        e.applied = stored.applied;
        e.undone = standing.undone.count(e.entry) > 0;
        standing.Follow(e);
        stored.applied = e.applied;
        stored.undone = e.undone;
      } catch (const std::exception&) {
        return;
      }
    } else {
      // Handed on as stored, so it must be whole JSON (the summary may be older than an edit).
      if (!IsJsonObjectLine(line)) return;
      stored.undone = standing.undone.count(standing.numbers[i]) > 0;
    }
    each(stored);
  });
  return LogNote(standing.scan.tornLastLine, standing.damaged);
}

std::optional<CalendarDate> LastGameDate(const League& league) {
  // A team game of a full roster is far shorter than this; older games are
  // not where a user goes on from.
  std::string tail = DosReadTail(LogFile(league), 256L << 10);
  size_t end = tail.size();
  while (end > 0) {
    size_t start = tail.rfind('\n', end - 1);
    start = start == std::string::npos ? 0 : start + 1;
    std::string_view line(tail.data() + start, end - start);
    end = start == 0 ? 0 : start - 1;
    if (line.find("\"date\"") == std::string_view::npos) continue;
    try {
      LogEntry e = ParseLogLine(line);
      if ((e.kind == LogKind::kGame || e.kind == LogKind::kResult) && !e.gameDate.empty())
        if (auto d = ParseIsoDate(e.gameDate)) return d;
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}
