/*
 * Keeps a league's game log, one JSON object per line. nlohmann writes the keys in a fixed order
 * that opens with "entry" and ends with a "chain" check hashed from the line and the check before
 * it. simdjson reads lines back into LogEntry values, checking each field's type and range. Some
 * scans read entry and record numbers straight from a line's bytes, which relies on that key
 * order. WorkOutStanding compares each entry's before and after states with the player file to
 * decide which entries took effect, then which were undone. Appends number their lines on from the
 * highest entry near the end.
 */
#include "model/log/game_log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "host/sha256.h"
#include "host/threads.h"
#include "model/league/dates.h"
#include "model/league/league_names.h"
#include "model/log/line_batches.h"
#include "model/league/player_record.h"
#include "model/batting/batting_statistics.h"
#include "model/batting/batting_line_layout.h"
#include "text/cp437.h"
#include "host/dos.h"
#include "text/text.h"

namespace {

const char* const kTornNote = "The game log's last line was never finished; it was ignored.";

// LogKindName indexes this by LogKind's value, and EntryFrom turns an index back into a LogKind,
// so the order must follow the enum.
const char* const kKindNames[] = {"game", "totals", "roster", "add", "delete", "undo", "result", "season", "sheet", "import"};
const char* const kExtraCodes[] = {"hbp", "sf", "sh"};


nlohmann::ordered_json StateJson(const RecordIdentity& id) {
  // A record's text is code page 437, so it is converted to UTF-8 to keep the JSON valid.
  return {{"line", Cp437ToUtf8(IdentityOf(id).substr(0, kStatLineLength))},
          {"last", Cp437ToUtf8(IdentityLastName(id))},
          {"first", Cp437ToUtf8(IdentityFirstName(id))},
          {"team", IdentityTeam(id)}};
}

// Reading a line: simdjson checks the whole line (syntax, UTF-8) at
// gigabytes a second; each field must then be there with its type and range.
using simdjson::dom::element;
using simdjson::dom::object;

std::optional<element> Field(const object& o, std::string_view key) {
  element v;
  // A key that is absent and a key whose value is null both come back as none.
  if (o.at_key(key).get(v) != simdjson::SUCCESS || v.is_null()) return std::nullopt;
  return v;
}
element Must(const object& o, std::string_view key) {
  std::optional<element> v = Field(o, key);
  if (!v) throw std::runtime_error("a field is missing");
  return *v;
}
long Whole(const element& v, long lowest, long highest) {
  // A value that is not an integer makes simdjson throw, and the readers below catch that and
  // treat the line as damaged.
  int64_t n = v.get_int64();
  if (n < lowest || n > highest) throw std::runtime_error("a number out of range");
  return static_cast<long>(n);
}
std::string Text(const element& v) { return std::string(std::string_view(v.get_string())); }
std::vector<long> Numbers(const element& v, long lowest, long highest) {
  std::vector<long> out;
  for (element n : v.get_array()) out.push_back(Whole(n, lowest, highest));
  return out;
}

// A line's fields, found in one pass over its keys rather than a search a
// field (a check reads every line): the first of a key counts, as a search
// finds it, and a null is none.
enum Key { kEntryKey, kTimeKey, kKindKey, kRecordKey, kPlayerKey, kBeforeKey, kAfterKey, kCountsKey, kUndoesKey,
           kDateKey, kExtrasKey, kAddsKey, kTeamKey, kOpponentKey, kRunsKey, kLinesKey, kFromKey, kOfKey,
           kChainKey, kLineKey, kLastKey, kFirstKey, kKeys };
constexpr std::string_view kKeyNames[kKeys] = {"entry", "time",  "kind",     "record", "player", "before", "after", "counts",
                                               "undoes", "date", "extras",   "adds",   "team",   "opponent", "runs", "lines",
                                               "from",  "of",    "chain",    "line",   "last",   "first"};
class Fields {
 public:
  explicit Fields(const object& o) {
    for (auto field : o) {
      const int k = KeyOf(field.key);
      // For {"team":null,"team":3} the first "team" is seen and is null, so the field is none and
      // the second one is ignored.
      if (k < 0 || seen_[static_cast<size_t>(k)]) continue;
      seen_[static_cast<size_t>(k)] = true;
      if (!field.value.is_null()) values_[static_cast<size_t>(k)] = field.value;
    }
  }
  std::optional<element> operator[](Key k) const { return values_[k]; }
  element Must(Key k) const {
    if (!values_[k]) throw std::runtime_error("a field is missing");
    return *values_[k];
  }

 private:
  // The key's index, or -1: by its first letter, then the few names that share it.
  static int KeyOf(std::string_view key) {
    // Built on first use, each letter's list holds the indexes of the key names that start with
    // it.
    static const std::array<std::vector<int>, 26> byLetter = [] {
      std::array<std::vector<int>, 26> table;
      for (int k = 0; k < kKeys; ++k) table[static_cast<size_t>(kKeyNames[k][0] - 'a')].push_back(k);
      return table;
    }();
    // A key that does not start with a lowercase letter cannot name any field.
    if (key.empty() || key[0] < 'a' || key[0] > 'z') return -1;
    for (int k : byLetter[static_cast<size_t>(key[0] - 'a')])
      if (key == kKeyNames[k]) return k;
    return -1;
  }
  std::array<std::optional<element>, kKeys> values_{};
  std::array<bool, kKeys> seen_{};
};

RecordIdentity StateFrom(const object& o) {
  const Fields j(o);
  // MakeIdentity stores the team in two bytes, which is why the team is limited to 0 to 65535
  // here.
  return MakeIdentity(Utf8ToCp437(Text(j.Must(kLineKey))), Utf8ToCp437(Text(j.Must(kLastKey))),
                      Utf8ToCp437(Text(j.Must(kFirstKey))), static_cast<int>(Whole(j.Must(kTeamKey), 0, 65535)));
}

void SeasonFrom(const object& j, LogEntry& e) {
  // Shown caps the texts a person will see: 40 characters for the season name and for file names,
  // 64 for their values.
  e.closedSeason = Shown(Text(Must(j, "season")), 40);
  if (auto v = Field(j, "files"))
    for (auto field : v->get_object())
      e.seasonFiles[Shown(std::string(field.key), 40)] = Shown(Text(field.value), 64);
  if (auto v = Field(j, "carried"))
    for (element pair : v->get_array()) {
      // Each carried item must be exactly two record numbers.
      std::vector<long> p = Numbers(pair, 1, kMaxRecordNumber);
      if (p.size() != 2) throw std::runtime_error("carried");
      e.carried.emplace_back(p[0], p[1]);
    }
}

LogEntry EntryFrom(const object& o) {
  const Fields j(o);
  LogEntry e;
  // Entry numbers run from 1 to kMaxEntryNumber - 1, while a record may be 0 for a line that
  // changes no record.
  e.entry = Whole(j.Must(kEntryKey), 1, kMaxEntryNumber - 1);
  // What a log says is shown to people: no control byte, no endless text.
  e.time = Shown(Text(j.Must(kTimeKey)), 19);
  std::string kind = Text(j.Must(kKindKey));
  bool known = false;
  for (int k = 0; k < kLogKinds; ++k)
    if (kind == kKindNames[k]) {
      e.kind = static_cast<LogKind>(k);
      known = true;
    }
  if (!known) throw std::runtime_error("unknown kind");
  e.record = Whole(j.Must(kRecordKey), 0, kMaxEntryNumber);
  if (auto v = j[kPlayerKey]) e.player = Shown(Text(*v), 60);
  if (auto v = j[kBeforeKey]) e.before = StateFrom(v->get_object());
  if (auto v = j[kAfterKey]) e.after = StateFrom(v->get_object());
  // Counts must fit an int, from -2147483648 to 2147483647.
  const long kInt = 2147483647L;
  if (auto v = j[kCountsKey])
    for (long n : Numbers(*v, -kInt - 1, kInt)) e.counts.push_back(static_cast<int>(n));
  if (auto v = j[kUndoesKey]) e.undoes = Whole(*v, 0, kMaxEntryNumber);
  if (auto v = j[kDateKey]) e.gameDate = Text(*v);
  // A date that ParseIsoDate rejects is dropped, not counted as damage.
  if (!e.gameDate.empty() && !ParseIsoDate(e.gameDate)) e.gameDate = "";
  if (auto v = j[kExtrasKey]) {
    std::vector<long> extras = Numbers(*v, 0, 999);
    if (extras.size() != kExtraCount) throw std::runtime_error("extras");
    e.extras = ExtraCounts{};
    std::copy(extras.begin(), extras.end(), e.extras->begin());
  }
  if (auto v = j[kAddsKey]) {
    std::vector<long> adds = Numbers(*v, -99999, 99999);
    // Only a totals entry may carry "adds", and then exactly four of them.
    if (adds.size() != 4 || e.kind != LogKind::kTotals) throw std::runtime_error("adds");
    e.adds = std::array<int, 4>{};
    for (size_t i = 0; i < 4; ++i) (*e.adds)[i] = static_cast<int>(adds[i]);
  }
  // Every closing kind except an import must name a team; the opponent and the runs are optional.
  if (ClosesAChange(e.kind) && e.kind != LogKind::kImport) {
    e.result.team = static_cast<int>(Whole(j.Must(kTeamKey), 0, 99));
    if (auto v = j[kOpponentKey]) e.result.opponent = static_cast<int>(Whole(*v, 0, 99));
    if (auto v = j[kRunsKey]) {
      std::vector<long> runs = Numbers(*v, 0, 999);
      if (runs.size() != 2) throw std::runtime_error("runs");
      e.result.runsFor = static_cast<int>(runs[0]);
      e.result.runsAgainst = static_cast<int>(runs[1]);
    }
  }
  if (auto v = j[kLinesKey]) e.lines = Numbers(*v, 1, kMaxEntryNumber - 1);
  if (auto v = j[kFromKey]) {
    long from = Whole(*v, 1, e.entry - 1);
    if (!e.lines.empty() || e.entry - from > kMaxEntryNumber / 4) throw std::runtime_error("from");
    for (long n = from; n < e.entry; ++n) e.lines.push_back(n);
    e.ranged = true;
  }
  if (auto v = j[kOfKey]) e.of = Whole(*v, 1, kMaxEntryNumber - 1);
  // Season fields are looked up in the whole object by key, outside the Fields pass.
  if (e.kind == LogKind::kSeason) SeasonFrom(o, e);
  if (auto v = j[kChainKey]) {
    e.chain = Text(*v);
    // The check must be kChainDigits lowercase hex digits, as ChainAfter writes it.
    if (e.chain.size() != kChainDigits || e.chain.find_first_not_of("0123456789abcdef") != std::string::npos)
      throw std::runtime_error("chain");
  }
  return e;
}

// A line's record and entry number read from its bytes, as the program
// writes them; 0 when they cannot be read so.
long RecordOfLine(std::string_view line) {
  // EntryLine writes "record" ahead of any player text, so in a line the program wrote, the first
  // match is that key.
  const std::string_view key = "\"record\":";
  size_t at = line.find(key);
  if (at == std::string_view::npos) return 0;
  long n = 0;
  // Reading stops once the number reaches a million, so a long run of digits cannot overflow n.
  for (size_t i = at + key.size(); i < line.size() && line[i] >= '0' && line[i] <= '9' && n < 1000000; ++i)
    n = n * 10 + (line[i] - '0');
  return n;
}

long EntryNumberOfLine(std::string_view line) {
  const std::string_view key = "{\"entry\":";
  // Lines the program writes start with {"entry":, because ordered_json keeps "entry" as the first
  // key.
  if (line.substr(0, key.size()) != key) return 0;
  long n = 0;
  for (size_t i = key.size(); i < line.size() && line[i] >= '0' && line[i] <= '9' && n < kMaxEntryNumber; ++i)
    n = n * 10 + (line[i] - '0');
  // A number at or beyond kMaxEntryNumber is treated as unreadable.
  return n < kMaxEntryNumber ? n : 0;
}

// The highest entry number among the lines (the first may be cut at its
// start), read from each line's opening without parsing the rest.
long HighestEntryIn(std::string_view lines) {
  long highest = 0;
  for (size_t at = 0; at < lines.size();) {
    size_t end = lines.find('\n', at);
    if (end == std::string_view::npos) end = lines.size();
    // A line cut at its start no longer opens with the key, so it gives 0.
    highest = std::max(highest, EntryNumberOfLine(lines.substr(at, end - at)));
    at = end + 1;
  }
  return highest;
}

void WorkOutStanding(const League& league, std::vector<LogEntry>& entries) {
  std::vector<StandingFacts> facts;
  for (const LogEntry& e : entries) facts.push_back(FactsOf(e));
  // applied lines up with entries by index, because facts was built in the same order.
  std::vector<bool> applied = AppliedOf(league, facts);
  for (size_t i = 0; i < entries.size(); ++i) entries[i].applied = applied[i];
  std::set<long> undone;
  for (const LogEntry& e : entries)
    if (e.kind == LogKind::kUndo && e.applied) undone.insert(e.undoes);
  for (LogEntry& e : entries) e.undone = undone.count(e.entry) > 0;
  ResultsFollowTheirLines(entries);
}

}  // namespace

// Hashes are compared only within one run, and both sides are made here.
size_t StateHash(const RecordIdentity& state) { return std::hash<std::string>()(state); }

StandingFacts FactsOf(const LogEntry& e) {
  StandingFacts f;
  f.record = e.record;
  if (e.before) f.before = StateHash(*e.before);
  if (e.after) f.after = StateHash(*e.after);
  f.entry = e.entry;
  // Only an entry that changes no record keeps the list of entries it closes.
  if (e.record == 0) f.names = e.lines;
  return f;
}

std::vector<bool> AppliedOf(const League& league, const std::vector<StandingFacts>& lines) {
  // An entry was applied when its record went on from its "before": the
  // record's next applied entry starts from its "after", or the record holds
  // it now. Not applied: the record still holds (or, for an added player,
  // never got) the state before it; anything else means it was applied, and
  // perhaps changed outside the program since.
  std::vector<RecordIdentity> now = CurrentIdentities(league);
  std::map<long, std::optional<size_t>> following;  // record -> the state after the lines seen
  std::vector<bool> applied(lines.size(), true);
  // Entries are walked newest first, following each record's states back from what the file holds
  // now. Say record 5 holds C, with entries A>B and then B>C: both are applied. Had the last one
  // never been written, the record would hold B, so B>C would still hold its before and count as
  // not applied, while A>B still leads to B.
  for (size_t i = lines.size(); i-- > 0;) {
    const StandingFacts& e = lines[i];
    if (e.record < 1) continue;  // a game's result changes no record
    auto it = following.find(e.record);
    std::optional<size_t> next;
    if (it != following.end()) next = it->second;
    else if (e.record <= static_cast<long>(now.size())) next = StateHash(now[static_cast<size_t>(e.record - 1)]);
    bool holdsAfter = e.after && next && *next == *e.after;
    // An entry with no before, such as an add, counts as not applied only when the record has no
    // state at all.
    bool holdsBefore = e.before ? next && *next == *e.before : !next;
    applied[i] = holdsAfter || !holdsBefore;
    // An applied entry hands its before to the next older entry of the record. One that was not
    // applied hands on the state it found, which is already stored whenever a newer entry set it.
    if (applied[i] || it == following.end()) following[e.record] = applied[i] ? e.before : next;
  }
  std::map<long, size_t> at;  // entry -> line
  for (size_t i = 0; i < lines.size(); ++i) at[lines[i].entry] = i;
  for (size_t i = 0; i < lines.size(); ++i) {
    // A closing entry counts as applied when any earlier entry it names was applied. When none of
    // its named entries is present earlier in `lines`, it stays applied.
    if (lines[i].record != 0 || lines[i].names.empty()) continue;
    bool known = false, any = false;
    for (long n : lines[i].names)
      if (auto it = at.find(n); it != at.end() && it->second < i) {
        known = true;
        any = any || applied[it->second];
      }
    if (known) applied[i] = any;
  }
  return applied;
}

const char* LogKindName(LogKind kind) { return kKindNames[static_cast<int>(kind)]; }
const char* ExtraCode(int extra) { return kExtraCodes[extra]; }
std::string LogNote(bool tornLastLine, int damaged) {
  std::string note = tornLastLine ? kTornNote : "";
  if (damaged) note += (note.empty() ? "" : " ") + std::to_string(damaged) + " damaged line(s) of the game log were ignored.";
  return note;
}
bool IsJsonObjectLine(std::string_view line) {
  thread_local simdjson::dom::parser parser;
  simdjson::dom::element doc;
  return parser.parse(line.data(), line.size()).get(doc) == simdjson::SUCCESS && doc.is_object();
}

LogEntry ParseLogLine(std::string_view line) {
  // One parser a thread, kept: its buffers are made once, not for each line.
  thread_local simdjson::dom::parser parser;
  return EntryFrom(parser.parse(line.data(), line.size()).get_object());
}

void ResultsFollowTheirLines(std::vector<LogEntry>& entries) {
  std::map<long, const LogEntry*> byNumber;
  for (const LogEntry& e : entries) byNumber[e.entry] = &e;
  for (LogEntry& e : entries) {
    if (!ClosesAChange(e.kind)) continue;
    bool anyApplied = false, allUndone = true;
    for (long n : e.lines) {
      auto it = byNumber.find(n);
      if (it == byNumber.end() || !it->second->applied) continue;
      anyApplied = true;
      allUndone = allUndone && it->second->undone;
    }
    e.undone = e.undone || (anyApplied && allUndone);
  }
}

std::string LogFile(const League& league) { return LeagueFile(league, ".log"); }

std::string IdentityName(const RecordIdentity& identity) {
  return Cp437ToUtf8(IdentityLastName(identity) + ", " + IdentityFirstName(identity));
}

namespace {

std::string EntryLine(long number, const std::string& time, const Change& change, long record,
                      const std::optional<RecordIdentity>& before, const std::optional<RecordIdentity>& after, long of) {
  nlohmann::ordered_json j;
  j["entry"] = number;
  j["time"] = time;
  j["kind"] = LogKindName(change.kind);
  j["record"] = record;
  // The name comes from the after state, or from the before state for a delete.
  j["player"] = after || before ? IdentityName(after ? *after : *before) : "";
  // A missing state is written as JSON null, which Field and Fields read back as none.
  j["before"] = before ? StateJson(*before) : nlohmann::ordered_json();
  j["after"] = after ? StateJson(*after) : nlohmann::ordered_json();
  if (!change.counts.empty()) j["counts"] = change.counts;
  if (change.undoes) j["undoes"] = change.undoes;
  if (!change.gameDate.empty()) j["date"] = change.gameDate;
  if (change.extras) j["extras"] = *change.extras;
  if (change.adds) j["adds"] = *change.adds;
  if (ClosesAChange(change.kind) && change.kind != LogKind::kImport) {
    const GameResult& r = change.result;
    j["team"] = r.team;
    j["opponent"] = r.opponent;
    if (r.HasScore()) j["runs"] = {r.runsFor, r.runsAgainst};
  }
  // A ranged change writes only its first line number; the reader rebuilds the run up to the entry
  // just before this one.
  if (change.ranged && !change.lines.empty()) j["from"] = change.lines.front();
  else if (!change.lines.empty() || ClosesAChange(change.kind)) j["lines"] = change.lines;
  if (of) j["of"] = of;
  return j.dump() + "\n";
}

// A line (with its LF) given the check that links it to the one before;
// `chain` goes on to it.
std::string Link(const std::string& lineWithEnd, std::string& chain) {
  // The LF is dropped first, because the check covers the line without it.
  std::string line = lineWithEnd.substr(0, lineWithEnd.size() - 1);
  chain = ChainAfter(chain, line);
  return Chained(line, chain) + "\n";
}

// The check of the last whole line that has one ("" for none).
std::string LastChain(const std::string& tail) {
  size_t end = tail.size();
  while (end > 0) {
    // Empty lines are stepped over back to the last non-empty one; the tail's last line need not
    // end in LF.
    size_t start = tail.rfind('\n', end - 1);
    start = start == std::string::npos ? 0 : start + 1;
    std::string_view line(tail.data() + start, end - start);
    if (!line.empty()) return ChainOf(line);
    end = start == 0 ? 0 : start - 1;
  }
  return "";
}

}  // namespace

std::string ChainAfter(const std::string& previous, std::string_view unchained) {
  std::string bytes = previous + "\n";
  bytes.append(unchained);
  // For the first line of a chain, previous is "", so the hash is taken over "\n" followed by the
  // line.
  return Sha256Hex(bytes).substr(0, kChainDigits);
}

std::string Chained(const std::string& unchained, const std::string& chain) {
  // The line must end with '}', which is swapped for the chain field followed by a new '}'.
  return unchained.substr(0, unchained.size() - 1) + ",\"chain\":\"" + chain + "\"}";
}

std::string ChainOf(std::string_view line) {
  constexpr std::string_view key = ",\"chain\":\"";
  // The ending must be `,"chain":"` (10 bytes), then the digits, then `"}` (2 bytes).
  if (line.size() < key.size() + kChainDigits + 2) return "";
  std::string_view end = line.substr(line.size() - (key.size() + kChainDigits + 2));
  if (end.substr(0, key.size()) != key || end.substr(end.size() - 2) != "\"}") return "";
  return std::string(end.substr(key.size(), kChainDigits));
}

std::string UnchainedLine(std::string_view line) {
  std::string chain = ChainOf(line);
  if (chain.empty()) return std::string(line);
  // The same kChainDigits + 12 bytes that ChainOf matched are removed and the '}' is put back, so
  // Chained(UnchainedLine(l), ChainOf(l)) gives l again.
  return std::string(line.substr(0, line.size() - (kChainDigits + 12))) + "}";
}

std::vector<std::string> ChainBreaks(const League& league) {
  std::vector<std::string> found;
  std::string previous;
  bool started = false;
  long number = 0;
  // Each line is checked against the chain its line before stores, so the
  // hashing of a batch is shared among the cores; what is found is told in order.
  ForEachLineBatch(LogFile(league), 0, kMaxLogLineBytes, [&](const LineBatch& batch) {
    const size_t count = batch.lines.size();
    std::vector<std::string> chains(count), before(count);
    // This pass runs in order: the check each line must follow is the one stored on the line
    // before it, even across batches, because previous lives outside the batch.
    for (size_t i = 0; i < count; ++i) {
      chains[i] = batch.lines[i].tooLong ? "" : ChainOf(batch.Text(i));
      // A line with no check hands on "", so the line after it is checked as the start of a chain.
      before[i] = previous;
      previous = chains[i];
    }
    std::vector<char> follows(count, 1);
    // Only the hashing is shared out; the reports below are made in line order.
    HostShareWork(count, 1000, [&](size_t lo, size_t hi) {
      for (size_t i = lo; i < hi; ++i)
        if (!chains[i].empty()) follows[i] = ChainAfter(before[i], UnchainedLine(batch.Text(i))) == chains[i];
    });
    for (size_t i = 0; i < count; ++i) {
      ++number;
      auto which = [&] {
        const long entry = batch.lines[i].tooLong ? 0 : EntryNumberOfLine(batch.Text(i));
        return "line " + std::to_string(number) + (entry ? " (entry " + std::to_string(entry) + ")" : "");
      };
      if (chains[i].empty()) {
        // Lines before the first checked line are never reported.
        if (started) found.push_back(which() + " has no check: it was not written by the program");
        continue;
      }
      if (!follows[i])
        found.push_back(which() + " does not follow the line before it: it was changed, or a line before it was removed or added");
      started = true;
    }
  });
  return found;
}

std::string StoredLineOf(const LogEntry& e) {
  if (e.kind == LogKind::kSeason) {
    // SeasonStartLine rebuilds the line together with its own check and LF; both are removed so
    // that the stored check can go on instead.
    std::string line = SeasonStartLine(e.time, e.closedSeason, e.seasonFiles, e.carried);
    line = UnchainedLine(line.substr(0, line.size() - 1));
    return e.chain.empty() ? line : Chained(line, e.chain);
  }
  // The entry's fields go back into a Change so that EntryLine can lay them out in the written key
  // order.
  Change c = Change::Of(e.kind);
  c.counts = e.counts;
  c.undoes = e.undoes;
  c.gameDate = e.gameDate;
  c.extras = e.extras;
  c.adds = e.adds;
  c.result = e.result;
  c.lines = e.lines;
  c.ranged = e.ranged;
  std::string line = EntryLine(e.entry, e.time, c, e.record, e.before, e.after, e.of);
  line = line.substr(0, line.size() - 1);
  return e.chain.empty() ? line : Chained(line, e.chain);
}

std::string SeasonStartLine(const std::string& time, const std::string& closedSeason,
                            const std::map<std::string, std::string>& files,
                            const std::vector<std::pair<long, long>>& carried) {
  nlohmann::ordered_json j;
  // A season's log always begins at entry 1, with record 0.
  j["entry"] = 1;
  j["time"] = time;
  j["kind"] = LogKindName(LogKind::kSeason);
  j["record"] = 0;
  j["player"] = "";
  j["before"] = nullptr;
  j["after"] = nullptr;
  j["season"] = closedSeason;
  j["files"] = files;
  nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
  for (const auto& [now, then] : carried) pairs.push_back({now, then});
  j["carried"] = pairs;
  std::string line = j.dump();
  // previous is "", so the season line begins a new chain.
  return Chained(line, ChainAfter("", line)) + "\n";
}

AppendMark AppendLogChange(const League& league, const std::vector<LogPart>& parts, const Change* whole) {
  return DosAppendLines(LogFile(league), [&](const std::string& tail) {
    // Numbers count on from the highest of the last lines: a line copied to
    // the end, or a damaged one, cannot make two entries share a number.
    long previous = HighestEntryIn(tail);
    if (previous == 0 && DosFileLength(LogFile(league)) > 0)  // no numbered line near the end
      for (const LogEntry& e : ReadGameLog(league).entries) previous = std::max(previous, e.entry);
    long count = whole ? 1 : 0;
    for (const LogPart& p : parts) count += static_cast<long>(p.lines.size()) + (p.closing ? 1 : 0);
    // The numbering must stay below kMaxEntryNumber after this change; otherwise nothing is
    // written.
    if (previous + count >= kMaxEntryNumber)
      throw DosError(doserr::kPathFileAccess, LogFile(league), "The game log's entry numbers have run out");
    const ClockReading now = league.home.Now();
    const std::string time = IsoDateTime(now.day, now.seconds);
    // Every line of a change of several names its last entry, so that a
    // change cut short is known for one.
    const long of = count > 1 ? previous + count : 0;
    // For example, with previous 40 and one part of 3 lines with a closing plus a whole, count is
    // 5. The lines become 41 to 43, the closing 44, and the whole 45 written with from 41, and
    // each line carries of 45.
    long next = previous;
    std::string text;
    // The new lines continue the check of the last line already in the file.
    std::string chain = LastChain(tail);
    std::vector<long> all;
    for (const LogPart& p : parts) {
      std::vector<long> numbers;
      for (const LogLine& l : p.lines) {
        numbers.push_back(++next);
        text += Link(EntryLine(next, time, l.change, l.record, l.before, l.after, of), chain);
      }
      all.insert(all.end(), numbers.begin(), numbers.end());
      if (p.closing) {
        Change c = *p.closing;
        // A closing entry names only the lines of its own part.
        c.lines = numbers;
        text += Link(EntryLine(++next, time, c, 0, std::nullopt, std::nullopt, of), chain);
        all.push_back(next);
      }
    }
    if (whole) {
      Change c = *whole;
      c.lines = all;
      // `all` runs without a gap from previous + 1 up to the entry before the whole, so writing it
      // as a range reads back as the same numbers.
      c.ranged = !all.empty();
      text += Link(EntryLine(++next, time, c, 0, std::nullopt, std::nullopt, of), chain);
    }
    return text;
  });
}

AppendMark AppendLogEntries(const League& league, const std::vector<LogLine>& lines, const Change* closing) {
  LogPart part{lines, std::nullopt};
  if (closing) part.closing = *closing;
  return AppendLogChange(league, {part}, nullptr);
}

std::string DescribeChange(const LogEntry& e, bool brief) {
  std::string text;
  auto add = [&](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
  switch (e.kind) {
    case LogKind::kGame:
      // Total bases are left out, and a brief description also leaves out counts of zero.
      for (int i = 0; i < kStatCount && static_cast<size_t>(i) < e.counts.size(); ++i)
        if (i != kTB && (!brief || e.counts[static_cast<size_t>(i)] != 0))
          add(std::string(StatisticOfCount(i).caption) + " " + std::to_string(e.counts[static_cast<size_t>(i)]));
      for (int i = 0; e.extras && i < kExtraCount; ++i)
        if (int n = (*e.extras)[static_cast<size_t>(i)]) add(UpperAscii(ExtraCode(i)) + " " + std::to_string(n));
      if (text.empty()) add("no figures");
      break;
    case LogKind::kTotals: {
      // The stat counts of the before and after states are compared, and each change is written as
      // the caption followed by was>is.
      BattingCounts was = ReadStatCounts(e.before ? *e.before : ""), is = ReadStatCounts(e.after ? *e.after : "");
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
    case LogKind::kSeason:
      add("season " + e.closedSeason + " closed, " + std::to_string(e.carried.size()) + " player(s) carried");
      break;
    case LogKind::kSheet:
      add("season totals of " + std::to_string(e.lines.size()) + " player(s) of team " + std::to_string(e.result.team) +
          " from a sheet");
      break;
    case LogKind::kImport:
      add("an import of " + std::to_string(e.lines.size()) + " entries");
      break;
    case LogKind::kResult:
      add("team " + std::to_string(e.result.team) + " against " +
          (e.result.opponent ? "team " + std::to_string(e.result.opponent) : std::string("a team outside the league")));
      if (e.result.HasScore()) add(std::to_string(e.result.runsFor) + "-" + std::to_string(e.result.runsAgainst));
      add(std::to_string(e.lines.size()) + " player(s)");
      break;
  }
  return text;
}

std::vector<RecordIdentity> CurrentIdentities(const League& league) {
  std::string name = LeagueFile(league, ".dat");
  // At most 999 records are read, and a partial record at the end is dropped. Index r - 1 holds
  // record r, as AppliedOf expects.
  std::string dat = DosEntryExists(name) ? DosReadFile(name, static_cast<long>(kMaxRecordNumber) * kPlayerRecordLength) : "";
  std::vector<RecordIdentity> ids;
  for (size_t at = 0; at + kPlayerRecordLength <= dat.size(); at += kPlayerRecordLength)
    ids.push_back(dat.substr(at, kIdentityBytes));
  return ids;
}

GameLog ReadGameLog(const League& league) {
  GameLog log;
  int damaged = 0;
  LineScan scan = DosForEachLine(LogFile(league), kMaxLogLineBytes, [&](std::string_view line, bool tooLong) {
    if (tooLong) {
      ++damaged;  // longer than any entry can be: never parsed
      return;
    }
    // Empty lines are skipped and do not count as damage.
    if (line.empty()) return;
    try {
      log.entries.push_back(ParseLogLine(line));
    } catch (const std::exception&) {
      ++damaged;
    }
  });
  log.note = LogNote(scan.tornLastLine, damaged);
  WorkOutStanding(league, log.entries);
  return log;
}

std::string GameLogTailNote(const League& league) {
  // A last byte other than LF means the last line was torn.
  std::string tail = DosReadTail(LogFile(league), 1);
  return !tail.empty() && tail.back() != '\n' ? kTornNote : "";
}

std::optional<std::map<long, LogEntry>> NewestEntries(const League& league) {
  std::map<long, std::string> newest;
  DosForEachLine(LogFile(league), kMaxLogLineBytes, [&](std::string_view line, bool tooLong) {
    if (tooLong || line.empty()) return;
    long record = RecordOfLine(line);
    // A later line for a record replaces an earlier one, so each record keeps its last line in the
    // file; lines with record 0 are left out.
    if (record > 0) newest[record].assign(line);
  });
  std::map<long, LogEntry> entries;
  for (auto& [record, line] : newest) {
    try {
      entries[record] = ParseLogLine(line);
    } catch (const std::exception&) {
      // A single unreadable newest line makes the whole answer none.
      return std::nullopt;
    }
  }
  return entries;
}

std::set<long> RecordsOfEntry(const League& league, long entry) {
  std::set<long> records;
  // The comma keeps a search for entry 1 from matching the lines of entry 12.
  const std::string opening = "{\"entry\":" + std::to_string(entry) + ",";
  DosForEachLine(LogFile(league), kMaxLogLineBytes, [&](std::string_view line, bool tooLong) {
    if (!tooLong && line.substr(0, opening.size()) == opening) records.insert(RecordOfLine(line));
  });
  return records;
}


std::optional<std::vector<LogEntry>> EntriesFrom(const League& league, long first) {
  std::vector<std::string> lines;  // newest first
  bool ordered = true, reached = false;
  long previous = kMaxEntryNumber;
  // The log is read from its end; entry numbers must fall strictly going back, or it is taken as
  // out of order.
  DosForEachLineBackward(LogFile(league), kMaxLogLineBytes, [&](std::string_view line, bool tooLong) {
    long n = tooLong ? 0 : EntryNumberOfLine(line);
    if (n == 0) return true;  // damage, or a line not written by the program
    if (n >= previous) ordered = false;
    previous = n;
    // Reading stops on disorder, or once the numbers fall below first.
    if (!ordered || n < first) return false;
    reached = reached || n == first;
    lines.emplace_back(line);
    // Reading goes on only while the numbers are still above first.
    return n > first;
  });
  // The answer is none unless first was found and every number read ran down.
  if (!ordered || !reached) return std::nullopt;
  std::vector<LogEntry> entries;
  try {
    // The lines were gathered newest first, so they are parsed in reverse to restore file order.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) entries.push_back(ParseLogLine(*it));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  WorkOutStanding(league, entries);
  return entries;
}

std::optional<std::vector<LogEntry>> EntryAndLater(const League& league, long number) {
  std::vector<std::string> later;  // newest first
  std::string found;
  bool ordered = true;
  long previous = kMaxEntryNumber;
  DosForEachLineBackward(LogFile(league), kMaxLogLineBytes, [&](std::string_view line, bool tooLong) {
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
    // Falling below the number without having met it means the entry is not there.
    if (n < number) return false;
    later.emplace_back(line);
    return true;
  });
  if (!ordered || found.empty()) return std::nullopt;
  std::vector<LogEntry> entries;
  try {
    entries.push_back(ParseLogLine(found));
    // Of the later entries, only those for the same record as the found entry are kept.
    for (auto it = later.rbegin(); it != later.rend(); ++it)
      if (RecordOfLine(*it) == entries[0].record) entries.push_back(ParseLogLine(*it));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  WorkOutStanding(league, entries);
  return entries;
}
