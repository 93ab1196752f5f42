#include "model/game_log.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "model/dates.h"
#include "model/league_names.h"
#include "model/player_record.h"
#include "model/statistics.h"
#include "model/stat_line_layout.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "text/text.h"

namespace {

// No entry comes near this; a longer line is damage and is never read whole.
constexpr size_t kMaxLineBytes = 64 << 10;
const char* const kTornNote = "The game log's last line was never finished; it was ignored.";

const char* const kKindNames[] = {"game", "totals", "roster", "add", "delete", "undo"};

std::string Now() { return IsoDateTime(ClockToday(), static_cast<long>(ClockSeconds())); }

nlohmann::ordered_json StateJson(const RecordIdentity& id) {
  return {{"line", Cp437ToUtf8(IdentityOf(id).substr(0, kStatLineLength))},
          {"last", Cp437ToUtf8(IdentityLastName(id))},
          {"first", Cp437ToUtf8(IdentityFirstName(id))},
          {"team", IdentityTeam(id)}};
}

RecordIdentity StateFrom(const nlohmann::json& j) {
  return MakeIdentity(Utf8ToCp437(j.at("line").get<std::string>()), Utf8ToCp437(j.at("last").get<std::string>()),
                      Utf8ToCp437(j.at("first").get<std::string>()), j.at("team").get<int>());
}

LogEntry EntryFrom(const nlohmann::json& j) {
  LogEntry e;
  e.entry = j.at("entry").get<long>();
  if (e.entry < 1 || e.entry >= kMaxEntryNumber) throw std::runtime_error("entry number out of range");
  // What a log says is shown to people: no control byte, no endless text.
  e.time = Shown(j.at("time").get<std::string>(), 19);
  std::string kind = j.at("kind").get<std::string>();
  bool known = false;
  for (int k = 0; k < 6; ++k)
    if (kind == kKindNames[k]) {
      e.kind = static_cast<LogKind>(k);
      known = true;
    }
  if (!known) throw std::runtime_error("unknown kind");
  e.record = j.at("record").get<long>();
  e.player = Shown(j.value("player", ""), 60);
  if (j.contains("before") && !j["before"].is_null()) e.before = StateFrom(j["before"]);
  if (j.contains("after") && !j["after"].is_null()) e.after = StateFrom(j["after"]);
  if (j.contains("counts")) e.counts = j["counts"].get<std::vector<int>>();
  e.undoes = j.value("undoes", 0L);
  e.gameDate = j.value("date", "");
  if (!e.gameDate.empty() && !ParseIsoDate(e.gameDate)) e.gameDate = "";
  return e;
}

// A line's record and entry number read from its bytes, as the program
// writes them; 0 when they cannot be read so.
long RecordOfLine(std::string_view line) {
  const std::string_view key = "\"record\":";
  size_t at = line.find(key);
  if (at == std::string_view::npos) return 0;
  long n = 0;
  for (size_t i = at + key.size(); i < line.size() && line[i] >= '0' && line[i] <= '9' && n < 1000000; ++i)
    n = n * 10 + (line[i] - '0');
  return n;
}

long EntryNumberOfLine(std::string_view line) {
  const std::string_view key = "{\"entry\":";
  if (line.substr(0, key.size()) != key) return 0;
  long n = 0;
  for (size_t i = key.size(); i < line.size() && line[i] >= '0' && line[i] <= '9' && n < kMaxEntryNumber; ++i)
    n = n * 10 + (line[i] - '0');
  return n < kMaxEntryNumber ? n : 0;
}

// The highest entry number among the lines (the first may be cut at its
// start), read from each line's opening without parsing the rest.
long HighestEntryIn(std::string_view lines) {
  long highest = 0;
  for (size_t at = 0; at < lines.size();) {
    size_t end = lines.find('\n', at);
    if (end == std::string_view::npos) end = lines.size();
    highest = std::max(highest, EntryNumberOfLine(lines.substr(at, end - at)));
    at = end + 1;
  }
  return highest;
}

// Whether a line's "player" field is the name (upper-cased UTF-8), in any case.
bool LineNames(std::string_view line, const std::string& wanted) {
  const std::string_view key = "\"player\":\"";
  size_t at = line.find(key);
  if (at == std::string_view::npos) return false;
  std::string_view name = line.substr(at + key.size());
  return SameIgnoringCase(name.substr(0, name.find('"')), wanted);
}

// Applied and undone, worked out for entries in log order: an entry was
// applied when its record went on from its "before" (the record's next
// entry starts from its "after", or the record holds it now).
void WorkOutStanding(const League& league, std::vector<LogEntry>& entries) {
  std::vector<RecordIdentity> now = CurrentIdentities(league);
  std::map<long, size_t> next;  // record -> index of the later entry seen
  for (size_t i = entries.size(); i-- > 0;) {
    LogEntry& e = entries[i];
    const RecordIdentity* following = nullptr;
    auto it = next.find(e.record);
    if (it != next.end()) {
      const LogEntry& later = entries[it->second];
      following = later.before ? &*later.before : nullptr;
    } else if (e.record >= 1 && static_cast<size_t>(e.record) <= now.size()) {
      following = &now[static_cast<size_t>(e.record - 1)];
    }
    // Not applied: the record still holds (or, for an added player, never
    // got) the state before it. Anything else means it was applied, and
    // perhaps changed outside the program since.
    bool holdsAfter = e.after && following && *following == *e.after;
    bool holdsBefore = e.before ? following && *following == *e.before : following == nullptr;
    e.applied = holdsAfter || !holdsBefore;
    if (e.applied || it == next.end()) next[e.record] = i;
    if (!e.applied && it != next.end()) next[e.record] = it->second;
  }
  std::map<long, bool> undone;
  for (const LogEntry& e : entries)
    if (e.kind == LogKind::kUndo && e.applied) undone[e.undoes] = true;
  for (LogEntry& e : entries) e.undone = undone.count(e.entry) > 0;
}

// The entries of the lines `keep` takes (shown the line and its record),
// with applied and undone worked out among them.
GameLog ReadEntries(const League& league, const std::function<bool(std::string_view line, long record)>& keep) {
  GameLog log;
  int damaged = 0;
  LineScan scan = DosForEachLine(LogFile(league), kMaxLineBytes, [&](std::string_view line, bool tooLong) {
    if (tooLong) {
      ++damaged;  // longer than any entry can be: never parsed
      return;
    }
    if (line.empty() || !keep(line, RecordOfLine(line))) return;
    try {
      log.entries.push_back(EntryFrom(nlohmann::json::parse(line)));
    } catch (const std::exception&) {
      ++damaged;
    }
  });
  if (scan.tornLastLine) log.note = kTornNote;
  if (damaged) log.note += std::string(log.note.empty() ? "" : " ") + std::to_string(damaged) + " damaged line(s) of the game log were ignored.";
  WorkOutStanding(league, log.entries);
  return log;
}

}  // namespace

const char* LogKindName(LogKind kind) { return kKindNames[static_cast<int>(kind)]; }

std::string LogFile(const League& league) { return LeagueFile(league.drive, league.fileName, ".log"); }

std::string IdentityName(const RecordIdentity& identity) {
  return Cp437ToUtf8(IdentityLastName(identity) + ", " + IdentityFirstName(identity));
}

long AppendLogEntry(const League& league, const Change& change, long record, const std::optional<RecordIdentity>& before,
                    const std::optional<RecordIdentity>& after) {
  long number = 0;
  DosAppendLine(LogFile(league), [&](const std::string& tail) {
    // Numbers count on from the highest of the last lines: a line copied to
    // the end, or a damaged one, cannot make two entries share a number.
    long previous = HighestEntryIn(tail);
    if (previous == 0 && !tail.empty())
      for (const LogEntry& e : ReadGameLog(league).entries) previous = std::max(previous, e.entry);
    if (previous + 1 >= kMaxEntryNumber)
      throw DosError(doserr::kPathFileAccess, LogFile(league), "The game log's entry numbers have run out");
    number = previous + 1;
    nlohmann::ordered_json j;
    j["entry"] = number;
    j["time"] = Now();
    j["kind"] = LogKindName(change.kind);
    j["record"] = record;
    j["player"] = IdentityName(after ? *after : before ? *before : RecordIdentity());
    j["before"] = before ? StateJson(*before) : nlohmann::ordered_json();
    j["after"] = after ? StateJson(*after) : nlohmann::ordered_json();
    if (!change.counts.empty()) j["counts"] = change.counts;
    if (change.undoes) j["undoes"] = change.undoes;
    if (!change.gameDate.empty()) j["date"] = change.gameDate;
    return j.dump();
  });
  return number;
}

std::string DescribeChange(const LogEntry& e) {
  std::string text;
  auto add = [&](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
  switch (e.kind) {
    case LogKind::kGame:
      for (int i = 0; i < kStatCount && static_cast<size_t>(i) < e.counts.size(); ++i)
        if (i != kTB) add(std::string(StatisticOfCount(i).caption) + " " + std::to_string(e.counts[static_cast<size_t>(i)]));
      break;
    case LogKind::kTotals: {
      StatCounts was = ReadStatCounts(e.before ? *e.before : ""), is = ReadStatCounts(e.after ? *e.after : "");
      for (int i = 0; i < kStatCount; ++i)
        if (was[i] != is[i]) add(std::string(StatisticOfCount(i).caption) + " " + std::to_string(was[i]) + ">" + std::to_string(is[i]));
      if (text.empty()) add("no figure changed");
      break;
    }
    case LogKind::kRoster: {
      auto who = [](const std::optional<RecordIdentity>& id) {
        RecordIdentity s = id ? *id : "";
        return IdentityName(s) + " team " + std::to_string(IdentityTeam(s));
      };
      add(who(e.before) + " > " + who(e.after));
      break;
    }
    case LogKind::kAdd: add("added"); break;
    case LogKind::kDelete: add("deleted"); break;
    case LogKind::kUndo: add("undoes entry " + std::to_string(e.undoes)); break;
  }
  return text;
}

std::vector<RecordIdentity> CurrentIdentities(const League& league) {
  std::string name = LeagueFile(league.drive, league.fileName, ".dat");
  std::string dat = DosEntryExists(name) ? DosReadFile(name, static_cast<long>(kMaxRecordNumber) * kPlayerRecordLength) : "";
  std::vector<RecordIdentity> ids;
  for (size_t at = 0; at + kPlayerRecordLength <= dat.size(); at += kPlayerRecordLength)
    ids.push_back(dat.substr(at, kIdentityBytes));
  return ids;
}

GameLog ReadGameLog(const League& league, long onlyRecord) {
  return onlyRecord > 0 ? ReadGameLogOf(league, {onlyRecord}) : ReadGameLogOf(league, {});
}




GameLog ReadGameLogOfPlayer(const League& league, const std::string& utf8Name) {
  // One pass: a record joins when a line names the player, and from there on
  // its lines are parsed (what came before cannot change how they stand).
  std::set<long> records;
  const std::string wanted = UpperAscii(utf8Name);
  return ReadEntries(league, [&](std::string_view line, long record) {
    if (records.count(record)) return true;
    if (wanted.empty() || !LineNames(line, wanted)) return false;
    records.insert(record);
    return true;
  });
}



GameLog ReadGameLogOf(const League& league, const std::set<long>& onlyRecords) {
  return ReadEntries(league, [&](std::string_view, long record) {
    return onlyRecords.empty() || onlyRecords.count(record) > 0;
  });
}

std::string GameLogTailNote(const League& league) {
  std::string tail = DosReadTail(LogFile(league), 1);
  return !tail.empty() && tail.back() != '\n' ? kTornNote : "";
}

std::optional<std::map<long, LogEntry>> NewestEntries(const League& league) {
  std::map<long, std::string> newest;
  DosForEachLine(LogFile(league), kMaxLineBytes, [&](std::string_view line, bool tooLong) {
    if (tooLong || line.empty()) return;
    long record = RecordOfLine(line);
    if (record > 0) newest[record].assign(line);
  });
  std::map<long, LogEntry> entries;
  for (auto& [record, line] : newest) {
    try {
      entries[record] = EntryFrom(nlohmann::json::parse(line));
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return entries;
}

std::set<long> RecordsOfEntry(const League& league, long entry) {
  std::set<long> records;
  const std::string opening = "{\"entry\":" + std::to_string(entry) + ",";
  DosForEachLine(LogFile(league), kMaxLineBytes, [&](std::string_view line, bool tooLong) {
    if (!tooLong && line.substr(0, opening.size()) == opening) records.insert(RecordOfLine(line));
  });
  return records;
}


std::optional<std::vector<LogEntry>> EntryAndLater(const League& league, long number) {
  std::vector<std::string> later;  // newest first
  std::string found;
  bool ordered = true;
  long previous = kMaxEntryNumber;
  DosForEachLineBackward(LogFile(league), kMaxLineBytes, [&](std::string_view line, bool tooLong) {
    long n = tooLong ? 0 : EntryNumberOfLine(line);
    if (n == 0) return true;  // damage, or a line not written by the program
    if (n >= previous) ordered = false;  // numbers run down from the end, or something was copied
    previous = n;
    if (!ordered) return false;
    if (!found.empty()) return false;  // the line before it runs lower: the entry stands once here
    if (n == number) {
      found.assign(line);
      return true;
    }
    if (n < number) return false;
    later.emplace_back(line);
    return true;
  });
  if (!ordered || found.empty()) return std::nullopt;
  std::vector<LogEntry> entries;
  try {
    entries.push_back(EntryFrom(nlohmann::json::parse(found)));
    for (auto it = later.rbegin(); it != later.rend(); ++it)
      if (RecordOfLine(*it) == entries[0].record) entries.push_back(EntryFrom(nlohmann::json::parse(*it)));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  WorkOutStanding(league, entries);
  return entries;
}
