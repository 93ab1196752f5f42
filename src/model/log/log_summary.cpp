#include "model/log/log_summary.h"

#include <cstdint>
#include <optional>
#include <cstring>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "model/log/game_log.h"
#include "model/league/dates.h"
#include "model/league/league_names.h"
#include "model/log/line_batches.h"
#include "model/league/player_record.h"
#include "host/dos.h"
#include "host/threads.h"
#include "text/text.h"

namespace {

constexpr char kMagic[8] = {'H', 'B', 'L', 'O', 'G', 'S', 'U', 'M'};
constexpr uint32_t kVersion = 3;  // 2: a result's date, a sheet's games, all checked; 3: a result's teams and score
constexpr size_t kHeader = 16, kItem = 56;
constexpr long kPiece = static_cast<long>(kItem) * 18724;  // about 1 MiB of items

long ItemAt(long index) { return static_cast<long>(kHeader) + index * static_cast<long>(kItem); }

std::string Header() {
  std::string h(kHeader, '\0');
  std::memcpy(h.data(), kMagic, 8);
  std::memcpy(h.data() + 8, &kVersion, 4);
  uint32_t size = kItem;
  std::memcpy(h.data() + 12, &size, 4);
  return h;
}

// An item's last word checks the others, so that stray bytes are not taken
// for a line.
uint32_t CheckWord(const char* item) {
  uint64_t check = 0x9E3779B97F4A7C15u;
  for (size_t at = 0; at < 48; at += 8) {
    uint64_t w;
    std::memcpy(&w, item + at, 8);
    check = (check ^ w) * 0x100000001B3u;
  }
  uint32_t last;
  std::memcpy(&last, item + 48, 4);
  check = (check ^ last) * 0x100000001B3u;
  return static_cast<uint32_t>(check ^ (check >> 32));
}

template <typename T>
void Put(std::string& out, size_t at, T value) {
  std::memcpy(out.data() + at, &value, sizeof value);
}
template <typename T>
T Get(const char* in, size_t at) {
  T value;
  std::memcpy(&value, in + at, sizeof value);
  return value;
}

// Offset, entry, undoes (a result's date) and length (8 bytes each), record and name hash (4),
// HBP SF SH (2), kind (1), applied and chained (1, a bit each), the games a sheet adds (4), the check word.
// A result keeps its runs for and against and its team where HBP SF SH go,
// and its opponent where a sheet's games go.
std::string Encode(const LogLineFacts& f) {
  std::string item(kItem, '\0');
  const bool result = f.kind == static_cast<int>(LogKind::kResult);
  Put<int64_t>(item, 0, f.offset);
  Put<int64_t>(item, 8, f.entry);
  Put<int64_t>(item, 16, result ? f.date : f.kind == static_cast<int>(LogKind::kImport) ? f.from : f.undoes);
  Put<int64_t>(item, 24, f.length);
  Put<int32_t>(item, 32, static_cast<int32_t>(f.record));
  Put<uint32_t>(item, 36, f.nameHash);
  const ExtraCounts slots = result ? ExtraCounts{f.result.runsFor, f.result.runsAgainst, f.result.team} : f.extras;
  for (size_t i = 0; i < 3; ++i) Put<int16_t>(item, 40 + 2 * i, static_cast<int16_t>(slots[i]));
  Put<int8_t>(item, 46, static_cast<int8_t>(f.kind));
  Put<uint8_t>(item, 47, static_cast<uint8_t>((f.applied ? 1 : 0) | (f.chained ? 2 : 0)));
  Put<int32_t>(item, 48, static_cast<int32_t>(result ? f.result.opponent : f.games));
  Put<uint32_t>(item, kItem - 4, CheckWord(item.data()));
  return item;
}

bool Decode(const char* in, LogLineFacts& f) {
  if (Get<uint32_t>(in, kItem - 4) != CheckWord(in)) return false;
  f.offset = static_cast<long>(Get<int64_t>(in, 0));
  f.entry = static_cast<long>(Get<int64_t>(in, 8));
  f.undoes = static_cast<long>(Get<int64_t>(in, 16));
  if (Get<int8_t>(in, 46) == static_cast<int8_t>(LogKind::kResult)) {
    f.date = f.undoes;
    f.undoes = 0;
  } else if (Get<int8_t>(in, 46) == static_cast<int8_t>(LogKind::kImport)) {
    f.from = f.undoes;
    f.undoes = 0;
  }
  f.length = static_cast<long>(Get<int64_t>(in, 24));
  f.record = Get<int32_t>(in, 32);
  f.nameHash = Get<uint32_t>(in, 36);
  for (size_t i = 0; i < 3; ++i) f.extras[i] = Get<int16_t>(in, 40 + 2 * i);
  f.kind = Get<int8_t>(in, 46);
  uint8_t applied = Get<uint8_t>(in, 47);
  f.applied = (applied & 1) != 0;
  f.chained = (applied & 2) != 0;
  f.games = Get<int32_t>(in, 48);
  if (f.kind == static_cast<int>(LogKind::kResult)) {
    f.result = {f.extras[2], f.games, f.extras[0], f.extras[1]};
    f.extras = {};
    f.games = 0;
    auto within = [](int v, int low, int high) { return v >= low && v <= high; };
    if (!within(f.result.team, 0, 99) || !within(f.result.opponent, 0, 99) || !within(f.result.runsFor, -1, 999) ||
        !within(f.result.runsAgainst, -1, 999))
      return false;
  }
  return f.offset >= 0 && f.length >= 0 && f.entry >= 0 && f.entry < kMaxEntryNumber && f.kind >= -1 &&
         f.kind < kLogKinds && applied <= 3 && (f.games == 0 || f.kind == static_cast<int>(LogKind::kTotals)) &&
         f.games >= -99999 && f.games <= 99999;
}

// One line's facts, and what deciding whether it was applied needs.
void FactsOfLine(std::string_view line, bool tooLong, long at, LogLineFacts& f, StandingFacts& s) {
  f = LogLineFacts{};
  f.offset = at;
  s = StandingFacts{};
  if (tooLong || line.empty()) return;
  try {
    LogEntry e = ParseLogLine(line);
    f.entry = e.entry;
    f.kind = static_cast<int>(e.kind);
    f.record = e.record;
    f.undoes = e.undoes;
    if (e.kind == LogKind::kResult) {
      f.date = DateKey(e.gameDate);
      f.result = e.result;
    }
    f.chained = !e.chain.empty();
    if (e.kind == LogKind::kImport && !e.lines.empty()) f.from = e.lines.front();
    f.extras = e.extras.value_or(ExtraCounts{});
    if (e.adds) {
      f.games = (*e.adds)[0];
      f.extras = {(*e.adds)[1], (*e.adds)[2], (*e.adds)[3]};
    }
    f.nameHash = NameHash(UpperAscii(e.player));
    s = FactsOf(e);
  } catch (const std::exception&) {
    f = LogLineFacts{};
    f.offset = at;
    s = StandingFacts{};
  }
}

// The facts of the log's lines from byte `from` on, applied worked out among
// them (what came before cannot change it); `end` is where they stop. A
// batch's lines are parsed on every core: a check or a first summary reads
// the whole log.
std::vector<LogLineFacts> FactsFrom(const League& league, long from, bool& torn) {
  std::vector<LogLineFacts> lines;
  std::vector<StandingFacts> standing;
  LineScan scan = ForEachLineBatch(LogFile(league), from, kMaxLogLineBytes, [&](const LineBatch& batch) {
    const size_t base = lines.size();
    lines.resize(base + batch.lines.size());
    standing.resize(base + batch.lines.size());
    HostShareWork(batch.lines.size(), 1000, [&](size_t lo, size_t hi) {
      for (size_t i = lo; i < hi; ++i)
        FactsOfLine(batch.Text(i), batch.lines[i].tooLong, batch.lines[i].offset, lines[base + i], standing[base + i]);
    });
  });
  for (size_t i = 0; i < lines.size(); ++i)
    lines[i].length = (i + 1 < lines.size() ? lines[i + 1].offset : scan.end) - lines[i].offset - 1;
  std::vector<bool> applied = AppliedOf(league, standing);
  for (size_t i = 0; i < lines.size(); ++i) lines[i].applied = applied[i];
  torn = scan.tornLastLine;
  return lines;
}

// Whether the summary's last item is the line that stands at its place in
// the log: a log replaced, cut or rewritten since is not taken for the same.
bool LastItemFits(const std::string& log, long logLength, const LogLineFacts& last) {
  long end = last.offset + last.length + 1;
  if (end > logLength) return false;
  std::string opening = last.entry ? "{\"entry\":" + std::to_string(last.entry) + "," : "";
  std::vector<std::string> read = DosReadPieces(log, {{last.offset, opening.size()}, {end - 1, 1}});
  return read[0] == opening && read[1] == "\n";
}

void Keep(const std::string& file, long length, const std::string& bytes, bool afresh) {
  try {
    if (afresh) DosReplaceFile(file, bytes);
    else DosAppendAt(file, length, bytes);
  } catch (const DosError&) {
    // Derived data: the next reader makes it again.
  }
}

}  // namespace

long DateKey(const std::string& isoDate) {
  if (auto d = ParseIsoDate(isoDate)) return d->year * 10000L + d->month * 100L + d->day;
  return 0;
}

std::string LogSummaryFile(const League& league) { return LeagueFile(league, ".sum"); }

unsigned NameHash(std::string_view upperName) {
  uint32_t h = 2166136261u;
  for (char c : upperName) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

namespace {

struct SummaryState {
  bool usable = false;  // its header and last item agree with the log
  long covered = 0;     // the log's bytes its items cover
  long items = 0;
};

SummaryState SummaryStateOf(const std::string& log, long logLength, const std::string& file, long length) {
  SummaryState st;
  st.usable = length >= static_cast<long>(kHeader) && (length - static_cast<long>(kHeader)) % static_cast<long>(kItem) == 0;
  if (!st.usable) return st;
  const long lastAt = std::max(0L, length - static_cast<long>(kItem));
  std::vector<std::string> ends = DosReadPieces(file, {{0, kHeader}, {lastAt, kItem}});
  st.usable = ends[0] == Header();
  LogLineFacts last;
  if (st.usable && length > static_cast<long>(kHeader)) {
    st.usable = ends[1].size() == kItem && Decode(ends[1].data(), last) && LastItemFits(log, logLength, last);
    st.covered = last.offset + last.length + 1;
  }
  st.items = st.usable ? (length - static_cast<long>(kHeader)) / static_cast<long>(kItem) : 0;
  return st;
}

// Where item `firstItem` must start: just after the one before it; -1 when
// that one is no good.
long ExpectedStart(const std::string& file, long firstItem) {
  if (firstItem == 0) return 0;
  LogLineFacts before;
  std::string item = DosReadPieces(file, {{ItemAt(firstItem - 1), kItem}})[0];
  if (item.size() != kItem || !Decode(item.data(), before)) return -1;
  return before.offset + before.length + 1;
}

// Hands on the items from `firstItem` to the file's end, each starting where
// the one before ended; false at the first that does not.
bool ReplayItems(const std::string& file, long firstItem, long length, long expected,
                 const std::function<void(const LogLineFacts*)>& each) {
  bool good = true;
  auto take = [&](const char* bytes) {
    LogLineFacts f;
    if (!Decode(bytes, f) || f.offset != expected) return good = false;
    expected = f.offset + f.length + 1;
    each(&f);
    return true;
  };
  std::string carry;  // an item cut by the end of a piece
  DosForEachPiece(file, static_cast<long>(kHeader) + firstItem * static_cast<long>(kItem), length, kPiece,
                  [&](std::string_view piece, long) {
                    size_t at = 0;
                    if (!carry.empty()) {
                      at = std::min(kItem - carry.size(), piece.size());
                      carry.append(piece.substr(0, at));
                      if (carry.size() < kItem) return true;
                      std::string whole = std::move(carry);
                      carry.clear();
                      if (!take(whole.data())) return false;
                    }
                    for (; at + kItem <= piece.size(); at += kItem)
                      if (!take(piece.data() + at)) return false;
                    carry.assign(piece.substr(at));
                    return true;
                  });
  return good;
}

}  // namespace

SummaryScan ForEachLogLine(const League& league, const std::function<void(const LogLineFacts*)>& each) {
  return ForEachLogLineFrom(league, 0, each);
}

SummaryScan ForEachLogLineFrom(const League& league, long firstItem,
                               const std::function<void(const LogLineFacts*)>& each) {
  SummaryScan result;
  const std::string log = LogFile(league), file = LogSummaryFile(league);
  long logLength = DosFileLength(log);
  if (logLength < 0) return result;
  long length = DosFileLength(file);
  SummaryState st = SummaryStateOf(log, logLength, file, length);
  bool usable = st.usable && firstItem <= st.items;
  long expected = usable ? ExpectedStart(file, firstItem) : -1;
  usable = usable && expected >= 0;
  if (usable) {
    usable = ReplayItems(file, firstItem, length, expected, each);
    if (!usable) each(nullptr);
  } else if (firstItem > 0) {
    each(nullptr);  // the caller's count from earlier lines is no good: all come again
  }
  long covered = usable ? st.covered : 0;
  // Caught up only while no change is half made: an entry whose record is
  // about to be written must not be taken for one never applied.
  std::vector<LogLineFacts> later;
  if (covered < logLength || !usable)
    DosWhileUnchanging(LeagueFile(league, ".dat"), league.home.askRetry,
                       [&] { later = FactsFrom(league, covered, result.tornLastLine); });
  std::string bytes = usable ? "" : Header();
  for (const LogLineFacts& f : later) {
    each(&f);
    bytes += Encode(f);
  }
  // A closed season's files are never written, its derived ones neither.
  if ((!later.empty() || !usable) && league.home.closedSeason.empty())
    Keep(file, usable ? length : 0, bytes, !usable && length >= 0);
  return result;
}

namespace {

// The figures and the results that stand as of the summary's first `items`
// items (BASE.fig), so that an export or the standings read only what was
// added since: derived again, checked by the check word of the last item it
// counted and by one over its own bytes.
constexpr char kFiguresMagic[8] = {'H', 'B', 'F', 'I', 'G', 'U', 'R', 'E'};
constexpr size_t kFiguresHeader = 32, kFiguresRow = 20, kResultRow = 24;
// More games, or HBP, SF or SH, than any player's season holds.
constexpr int kMaxFigureGames = 100000;
struct FiguresCache {
  long items = 0;
  uint32_t lastCheck = 0;
  std::map<long, ExtraFigures> figures;
  std::vector<ResultFacts> results;
};

uint32_t BytesCheck(std::string_view bytes) {
  uint32_t h = 2166136261u;
  for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

std::string EncodeFigures(const FiguresCache& c) {
  std::string out(kFiguresHeader + kFiguresRow * c.figures.size() + kResultRow * c.results.size(), '\0');
  std::memcpy(out.data(), kFiguresMagic, 8);
  Put<uint32_t>(out, 8, kVersion);
  Put<uint32_t>(out, 12, static_cast<uint32_t>(c.figures.size()));
  Put<int64_t>(out, 16, c.items);
  Put<uint32_t>(out, 24, c.lastCheck);
  Put<uint32_t>(out, 28, static_cast<uint32_t>(c.results.size()));
  size_t at = kFiguresHeader;
  for (const auto& [record, x] : c.figures) {
    Put<int32_t>(out, at, static_cast<int32_t>(record));
    Put<int32_t>(out, at + 4, x.games);
    for (size_t i = 0; i < 3; ++i) Put<int32_t>(out, at + 8 + 4 * i, x.extras[i]);
    at += kFiguresRow;
  }
  for (const ResultFacts& r : c.results) {
    Put<int64_t>(out, at, r.entry);
    Put<int32_t>(out, at + 8, static_cast<int32_t>(r.date));
    Put<int16_t>(out, at + 12, static_cast<int16_t>(r.result.team));
    Put<int16_t>(out, at + 14, static_cast<int16_t>(r.result.opponent));
    Put<int16_t>(out, at + 16, static_cast<int16_t>(r.result.runsFor));
    Put<int16_t>(out, at + 18, static_cast<int16_t>(r.result.runsAgainst));
    Put<uint8_t>(out, at + 20, r.chained ? 1 : 0);
    at += kResultRow;
  }
  std::string check(4, '\0');
  Put<uint32_t>(check, 0, BytesCheck(out));
  return out + check;
}

std::optional<FiguresCache> ReadFigures(const std::string& file) {
  long length = DosFileLength(file);
  if (length < static_cast<long>(kFiguresHeader + 4) || length > (16L << 20)) return std::nullopt;
  std::string bytes = DosReadFile(file, length);
  if (bytes.size() < kFiguresHeader + 4 || std::memcmp(bytes.data(), kFiguresMagic, 8) != 0 ||
      Get<uint32_t>(bytes.data(), 8) != kVersion)
    return std::nullopt;
  size_t rows = Get<uint32_t>(bytes.data(), 12), results = Get<uint32_t>(bytes.data(), 28);
  if (rows > kMaxRecordNumber || results > static_cast<size_t>(length) / kResultRow ||
      bytes.size() != kFiguresHeader + kFiguresRow * rows + kResultRow * results + 4 ||
      Get<uint32_t>(bytes.data(), bytes.size() - 4) != BytesCheck(std::string_view(bytes).substr(0, bytes.size() - 4)))
    return std::nullopt;
  FiguresCache c;
  c.items = static_cast<long>(Get<int64_t>(bytes.data(), 16));
  c.lastCheck = Get<uint32_t>(bytes.data(), 24);
  for (size_t r = 0, at = kFiguresHeader; r < rows; ++r, at += kFiguresRow) {
    long record = Get<int32_t>(bytes.data(), at);
    ExtraFigures& x = c.figures[record];
    x.games = Get<int32_t>(bytes.data(), at + 4);
    for (size_t i = 0; i < 3; ++i) x.extras[i] = Get<int32_t>(bytes.data(), at + 8 + 4 * i);
    // Check words are no proof of sense: a value no season can hold is
    // counted again from the log.
    if (record < 1 || record > kMaxRecordNumber || x.games < 1 || x.games > kMaxFigureGames) return std::nullopt;
    for (int v : x.extras)
      if (v < 0 || v > kMaxFigureGames) return std::nullopt;
  }
  if (c.items < 1 || c.figures.size() != rows) return std::nullopt;
  for (size_t r = 0, at = kFiguresHeader + kFiguresRow * rows; r < results; ++r, at += kResultRow) {
    ResultFacts x;
    x.entry = static_cast<long>(Get<int64_t>(bytes.data(), at));
    x.date = Get<int32_t>(bytes.data(), at + 8);
    x.result = {Get<int16_t>(bytes.data(), at + 12), Get<int16_t>(bytes.data(), at + 14),
                Get<int16_t>(bytes.data(), at + 16), Get<int16_t>(bytes.data(), at + 18)};
    const GameResult& g = x.result;
    const uint8_t chained = Get<uint8_t>(bytes.data(), at + 20);
    x.chained = chained == 1;
    if (chained > 1 || x.entry < 1 || x.entry >= kMaxEntryNumber || (!c.results.empty() && x.entry <= c.results.back().entry) ||
        x.date < 0 || x.date > 99991231 || g.team < 0 || g.team > 99 || g.opponent < 0 || g.opponent > 99 ||
        g.runsFor < -1 || g.runsFor > 999 || g.runsAgainst < -1 || g.runsAgainst > 999)
      return std::nullopt;
    c.results.push_back(x);
  }
  return c;
}

// The check word of the summary's item `index` (0 when it has none such).
uint32_t CheckOfItem(const std::string& file, long index) {
  if (index < 0 || DosFileLength(file) < ItemAt(index + 1)) return 0;
  std::string item = DosReadPieces(file, {{ItemAt(index), kItem}})[0];
  return item.size() == kItem ? Get<uint32_t>(item.data(), kItem - 4) : 0;
}

// Entry `entry` among the summary's first `items` items, read from the last
// back (an undo's game is seldom far).
std::optional<LogLineFacts> FindEntry(const std::string& file, long items, long entry) {
  constexpr long kBack = 4096;  // items a read
  for (long end = items; end > 0;) {
    long from = std::max(0L, end - kBack);
    std::string piece = DosReadPieces(file, {{ItemAt(from), static_cast<size_t>((end - from) * static_cast<long>(kItem))}})[0];
    for (long i = static_cast<long>(piece.size() / kItem); i-- > 0;) {
      LogLineFacts f;
      if (Decode(piece.data() + static_cast<size_t>(i) * kItem, f) && f.entry == entry) return f;
    }
    end = from;
  }
  return std::nullopt;
}

bool StandingResult(const LogLineFacts& f) { return f.kind == static_cast<int>(LogKind::kResult) && f.applied; }

// The results that stand among a whole log's facts, oldest first.
std::vector<ResultFacts> ResultsOfFacts(const std::vector<LogLineFacts>& facts) {
  std::set<long> undone;
  for (const LogLineFacts& f : facts)
    if (f.kind == static_cast<int>(LogKind::kUndo) && f.applied) undone.insert(f.undoes);
  std::vector<std::pair<long, long>> undoneImports;
  for (const LogLineFacts& f : facts)
    if (f.kind == static_cast<int>(LogKind::kImport) && undone.count(f.entry)) undoneImports.push_back({f.from, f.entry});
  std::vector<ResultFacts> results;
  for (const LogLineFacts& f : facts)
    if (StandingResult(f) && !undone.count(f.entry) &&
        std::none_of(undoneImports.begin(), undoneImports.end(),
                     [&](const auto& range) { return f.entry >= range.first && f.entry < range.second; }))
      results.push_back({f.entry, f.date, f.result, f.chained});
  return results;
}

// The figures of a whole log's facts, counted afresh.
PlayerExtras FiguresOfFacts(const std::vector<LogLineFacts>& facts) {
  std::set<long> undone;
  for (const LogLineFacts& f : facts)
    if (f.kind == static_cast<int>(LogKind::kUndo) && f.applied) undone.insert(f.undoes);
  PlayerExtras figures;
  for (const LogLineFacts& f : facts) {
    const bool game = f.kind == static_cast<int>(LogKind::kGame), sheet = f.kind == static_cast<int>(LogKind::kTotals);
    if (!(game || sheet) || !f.applied || undone.count(f.entry) || (sheet && f.games == 0 && f.extras == ExtraCounts{}))
      continue;
    ExtraFigures& x = figures[f.record];
    x.games += game ? 1 : f.games;
    for (int i = 0; i < 3; ++i) x.extras[i] += f.extras[i];
  }
  for (auto it = figures.begin(); it != figures.end();)
    it = it->second.games == 0 && it->second.extras == ExtraCounts{} ? figures.erase(it) : std::next(it);
  return figures;
}

bool SameFacts(const LogLineFacts& a, const LogLineFacts& b) {
  return a.offset == b.offset && a.length == b.length && a.entry == b.entry && a.record == b.record &&
         a.undoes == b.undoes && a.date == b.date && a.kind == b.kind && a.applied == b.applied && a.chained == b.chained && a.from == b.from && a.nameHash == b.nameHash &&
         a.extras == b.extras && a.games == b.games && a.result.team == b.result.team &&
         a.result.opponent == b.result.opponent && a.result.runsFor == b.result.runsFor &&
         a.result.runsAgainst == b.result.runsAgainst;
}

}  // namespace

std::vector<std::string> DerivedFileDifferences(const League& league) {
  std::vector<std::string> found;
  if (DosFileLength(LogFile(league)) < 0) return found;
  std::vector<LogLineFacts> facts;
  bool torn = false;
  DosWhileUnchanging(LeagueFile(league, ".dat"), league.home.askRetry, [&] { facts = FactsFrom(league, 0, torn); });
  const std::string sumFile = LogSummaryFile(league), figFile = LeagueFile(league, ".fig");
  const std::string sumName = league.fileName + ".sum", figName = league.fileName + ".fig";
  long sumLength = DosFileLength(sumFile);
  if (sumLength >= 0) {
    std::string sum = DosReadFile(sumFile, sumLength);
    size_t items = sum.size() >= kHeader ? (sum.size() - kHeader) / kItem : 0;
    if (sum.size() < kHeader || sum.compare(0, kHeader, Header()) != 0 || (sum.size() - kHeader) % kItem != 0) {
      found.push_back(sumName + " is damaged");
    } else {
      long differing = 0, first = -1;
      for (size_t i = 0; i < items && i < facts.size(); ++i) {
        LogLineFacts f;
        if (!Decode(sum.data() + kHeader + i * kItem, f) || !SameFacts(f, facts[i])) {
          if (first < 0) first = static_cast<long>(i);
          ++differing;
        }
      }
      if (differing > 0)
        found.push_back(sumName + ": " + std::to_string(differing) + " item(s) differ from the log's lines, the first for line " +
                        std::to_string(first + 1));
      if (items > facts.size())
        found.push_back(sumName + " has " + std::to_string(items) + " items for the log's " + std::to_string(facts.size()) +
                        " lines");
    }
  }
  if (DosFileLength(figFile) >= 0) {
    std::optional<FiguresCache> cache = ReadFigures(figFile);
    if (!cache) {
      found.push_back(figName + " is damaged or holds a figure out of range");
    } else if (cache->items > static_cast<long>(facts.size())) {
      found.push_back(figName + " counts " + std::to_string(cache->items) + " lines of a log of " +
                      std::to_string(facts.size()));
    } else {
      PlayerExtras fresh = FiguresOfFacts(std::vector<LogLineFacts>(facts.begin(), facts.begin() + cache->items));
      for (const auto& [record, x] : cache->figures) {
        const ExtraFigures& y = fresh[record];
        if (x.games != y.games || x.extras != y.extras)
          found.push_back(figName + ": record " + std::to_string(record) + " has G " + std::to_string(x.games) + " HBP " +
                          std::to_string(x.extras[0]) + " SF " + std::to_string(x.extras[1]) + " SH " +
                          std::to_string(x.extras[2]) + "; the log gives G " + std::to_string(y.games) + " HBP " +
                          std::to_string(y.extras[0]) + " SF " + std::to_string(y.extras[1]) + " SH " +
                          std::to_string(y.extras[2]));
      }
      for (const auto& [record, y] : fresh)
        if (y.games > 0 && !cache->figures.count(record))
          found.push_back(figName + ": record " + std::to_string(record) + " is missing; the log gives G " +
                          std::to_string(y.games));
      std::vector<ResultFacts> results = ResultsOfFacts(std::vector<LogLineFacts>(facts.begin(), facts.begin() + cache->items));
      auto same = [](const ResultFacts& a, const ResultFacts& b) {
        return a.entry == b.entry && a.date == b.date && a.result.team == b.result.team &&
               a.result.opponent == b.result.opponent && a.result.runsFor == b.result.runsFor &&
               a.result.runsAgainst == b.result.runsAgainst && a.chained == b.chained;
      };
      if (!std::equal(results.begin(), results.end(), cache->results.begin(), cache->results.end(), same))
        found.push_back(figName + ": its " + std::to_string(cache->results.size()) +
                        " team game result(s) differ from the " + std::to_string(results.size()) + " the log gives");
    }
  }
  return found;
}

void RebuildDerivedFiles(const League& league) {
  for (const std::string& file : {LogSummaryFile(league), LeagueFile(league, ".fig")})
    if (DosFileLength(file) >= 0) DosDeleteFile(file);
  ExtraFiguresOf(league);
}

namespace {

struct DerivedCounts {
  PlayerExtras figures;
  std::vector<ResultFacts> results;
};

DerivedCounts DerivedCountsOf(const League& league) {
  const std::string summary = LogSummaryFile(league), cacheFile = LeagueFile(league, ".fig");
  if (DosFileLength(LogFile(league)) < 0) return {};
  // From what was counted before, when it still matches the summary; the
  // lines since are taken in one pass, and an undo's game is looked up.
  std::map<long, ExtraFigures> figures;
  std::vector<ResultFacts> results;
  long start = 0;
  if (auto cache = ReadFigures(cacheFile); cache && cache->items > 0 && CheckOfItem(summary, cache->items - 1) == cache->lastCheck) {
    figures = std::move(cache->figures);
    results = std::move(cache->results);
    start = cache->items;
  }
  // A game entry adds one game and its extras; a sheet's totals add what
  // makes the player's figures the sheet's.
  struct Game {
    long entry, record;
    ExtraCounts extras;
    int games;
  };
  auto counts = [](const LogLineFacts& f) {
    return (f.kind == static_cast<int>(LogKind::kGame) || (f.kind == static_cast<int>(LogKind::kTotals) &&
                                                            (f.games != 0 || f.extras != ExtraCounts{}))) &&
           f.applied;
  };
  std::vector<Game> games;
  std::set<long> undone;
  std::map<long, long> imports;  // an import's entry -> its first
  std::set<long> fresh;          // the entries of the lines since
  long seen = 0;
  ForEachLogLineFrom(league, start, [&](const LogLineFacts* f) {
    if (!f) {
      figures.clear();
      results.clear();
      games.clear();
      undone.clear();
      imports.clear();
      fresh.clear();
      start = seen = 0;
      return;
    }
    ++seen;
    fresh.insert(f->entry);
    if (f->kind == static_cast<int>(LogKind::kImport)) imports[f->entry] = f->from;
    if (f->kind == static_cast<int>(LogKind::kUndo) && f->applied) undone.insert(f->undoes);
    else if (counts(*f))
      games.push_back({f->entry, f->record, f->extras, f->kind == static_cast<int>(LogKind::kGame) ? 1 : f->games});
    else if (StandingResult(*f))
      results.push_back({f->entry, f->date, f->result, f->chained});
  });
  auto add = [&](long record, const ExtraCounts& extras, int gamesAdded, int sign) {
    ExtraFigures& x = figures[record];
    x.games += sign * gamesAdded;
    for (size_t i = 0; i < kExtraCount; ++i) x.extras[i] += sign * extras[i];
  };
  for (const Game& g : games)
    if (!undone.count(g.entry)) add(g.record, g.extras, g.games, 1);
  // An import's undo takes back its results with it.
  std::vector<std::pair<long, long>> undoneImports;
  for (long entry : undone) {
    auto it = imports.find(entry);
    if (it != imports.end()) undoneImports.push_back({it->second, entry});
    else if (start > 0 && !fresh.count(entry) && !results.empty() && results.front().entry < entry)
      if (std::optional<LogLineFacts> i = FindEntry(summary, start, entry); i && i->kind == static_cast<int>(LogKind::kImport))
        undoneImports.push_back({i->from, entry});
  }
  std::erase_if(results, [&](const ResultFacts& r) {
    return undone.count(r.entry) > 0 || std::any_of(undoneImports.begin(), undoneImports.end(), [&](const auto& range) {
             return r.entry >= range.first && r.entry < range.second;
           });
  });
  for (long entry : undone) {
    if (start == 0 || fresh.count(entry)) continue;  // counted with the lines since, or never
    std::optional<LogLineFacts> g = FindEntry(summary, start, entry);
    if (g && counts(*g)) add(g->record, g->extras, g->kind == static_cast<int>(LogKind::kGame) ? 1 : g->games, -1);
  }
  for (auto it = figures.begin(); it != figures.end();)
    it = it->second.games == 0 && it->second.extras == ExtraCounts{} ? figures.erase(it) : std::next(it);
  FiguresCache now{start + seen, CheckOfItem(summary, start + seen - 1), figures, results};
  if (now.lastCheck != 0 && (seen > 0 || start == 0) && league.home.closedSeason.empty()) {
    try {
      DosReplaceDerivedFile(cacheFile, EncodeFigures(now));
    } catch (const DosError&) {
      // Counted again next time.
    }
  }
  return {std::move(figures), std::move(results)};
}

}  // namespace

PlayerExtras ExtraFiguresOf(const League& league) { return DerivedCountsOf(league).figures; }

std::vector<ResultFacts> StandingResultFacts(const League& league, const std::function<std::vector<ResultFacts>()>& readAll) {
  std::vector<ResultFacts> results = DerivedCountsOf(league).results;
  // An earlier version undid a team game a line at a time, so its result
  // stands or not by its lines, which only the whole entries tell.
  if (std::any_of(results.begin(), results.end(), [](const ResultFacts& r) { return !r.chained; })) return readAll();
  return results;
}
