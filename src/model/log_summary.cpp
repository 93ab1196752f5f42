#include "model/log_summary.h"

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "model/game_log.h"
#include "model/league_names.h"
#include "platform/dos.h"
#include "text/text.h"

namespace {

constexpr char kMagic[8] = {'H', 'B', 'L', 'O', 'G', 'S', 'U', 'M'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeader = 16, kItem = 56;
constexpr size_t kMaxLineBytes = 64 << 10;
constexpr long kPiece = static_cast<long>(kItem) * 18724;  // about 1 MiB of items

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

// Offset, entry, undoes and length (8 bytes each), record and name hash (4),
// HBP SF SH (2), kind and applied (1), 4 zero bytes, the check word.
std::string Encode(const LogLineFacts& f) {
  std::string item(kItem, '\0');
  Put<int64_t>(item, 0, f.offset);
  Put<int64_t>(item, 8, f.entry);
  Put<int64_t>(item, 16, f.undoes);
  Put<int64_t>(item, 24, f.length);
  Put<int32_t>(item, 32, static_cast<int32_t>(f.record));
  Put<uint32_t>(item, 36, f.nameHash);
  for (size_t i = 0; i < 3; ++i) Put<int16_t>(item, 40 + 2 * i, static_cast<int16_t>(f.extras[i]));
  Put<int8_t>(item, 46, static_cast<int8_t>(f.kind));
  Put<uint8_t>(item, 47, f.applied ? 1 : 0);
  Put<uint32_t>(item, kItem - 4, CheckWord(item.data()));
  return item;
}

bool Decode(const char* in, LogLineFacts& f) {
  if (Get<uint32_t>(in, kItem - 4) != CheckWord(in)) return false;
  f.offset = static_cast<long>(Get<int64_t>(in, 0));
  f.entry = static_cast<long>(Get<int64_t>(in, 8));
  f.undoes = static_cast<long>(Get<int64_t>(in, 16));
  f.length = static_cast<long>(Get<int64_t>(in, 24));
  f.record = Get<int32_t>(in, 32);
  f.nameHash = Get<uint32_t>(in, 36);
  for (size_t i = 0; i < 3; ++i) f.extras[i] = Get<int16_t>(in, 40 + 2 * i);
  f.kind = Get<int8_t>(in, 46);
  uint8_t applied = Get<uint8_t>(in, 47);
  f.applied = applied == 1;
  return f.offset >= 0 && f.length >= 0 && f.entry >= 0 && f.entry < kMaxEntryNumber && f.kind >= -1 &&
         f.kind < kLogKinds && applied <= 1 && Get<uint32_t>(in, 48) == 0;
}

// The facts of the log's lines from byte `from` on, applied worked out among
// them (what came before cannot change it); `end` is where they stop.
std::vector<LogLineFacts> FactsFrom(const League& league, long from, bool& torn) {
  std::vector<LogLineFacts> lines;
  std::vector<StandingFacts> standing;
  std::vector<std::vector<long>> linked;  // what a closing entry names
  LineScan scan = DosForEachLineFrom(LogFile(league), from, kMaxLineBytes, [&](std::string_view line, bool tooLong, long at) {
    LogLineFacts f;
    f.offset = at;
    StandingFacts s;
    if (!tooLong && !line.empty()) {
      try {
        LogEntry e = ParseLogLine(line);
        f.entry = e.entry;
        f.kind = static_cast<int>(e.kind);
        f.record = e.record >= 0 && e.record <= kMaxEntryNumber ? e.record : 0;
        f.undoes = e.undoes;
        for (size_t i = 0; i < e.extras.size() && i < 3; ++i) f.extras[i] = e.extras[i];
        f.nameHash = NameHash(UpperAscii(e.player));
        s = FactsOf(e);
        if (f.record == 0) {
          s.record = 0;
          linked.resize(lines.size() + 1);
          linked.back() = e.lines;
        }
      } catch (const std::exception&) {
        f = LogLineFacts{};
        f.offset = at;
      }
    }
    lines.push_back(f);
    standing.push_back(s);
  });
  for (size_t i = 0; i < lines.size(); ++i)
    lines[i].length = (i + 1 < lines.size() ? lines[i + 1].offset : scan.end) - lines[i].offset - 1;
  std::vector<bool> applied = AppliedOf(league, standing);
  for (size_t i = 0; i < lines.size(); ++i) lines[i].applied = applied[i];
  // A closing entry stands as the entries it names (all of one change, so
  // all in this batch).
  linked.resize(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    bool known = false, any = false;
    for (long n : linked[i])
      for (size_t k = i; k-- > 0;)
        if (lines[k].entry == n) {
          known = true;
          any = any || lines[k].applied;
          break;
        }
    if (known) lines[i].applied = any;
  }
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

std::string LogSummaryFile(const League& league) { return LeagueFile(league.drive, league.fileName, ".sum"); }

unsigned NameHash(std::string_view upperName) {
  uint32_t h = 2166136261u;
  for (char c : upperName) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

SummaryScan ForEachLogLine(const League& league, const std::function<void(const LogLineFacts*)>& each) {
  SummaryScan result;
  const std::string log = LogFile(league), file = LogSummaryFile(league);
  long logLength = DosFileLength(log);
  if (logLength < 0) return result;
  long length = DosFileLength(file);
  bool usable = length >= static_cast<long>(kHeader) && (length - static_cast<long>(kHeader)) % static_cast<long>(kItem) == 0;
  long covered = 0;
  if (usable) {
    const long lastAt = std::max(0L, length - static_cast<long>(kItem));
    std::vector<std::string> ends = DosReadPieces(file, {{0, kHeader}, {lastAt, kItem}});
    usable = ends[0] == Header();
    LogLineFacts last;
    if (usable && length > static_cast<long>(kHeader)) {
      usable = ends[1].size() == kItem && Decode(ends[1].data(), last) && LastItemFits(log, logLength, last);
      covered = last.offset + last.length + 1;
    }
  }
  if (usable) {
    long expected = 0;
    std::string carry;  // an item cut by the end of a piece
    DosForEachPiece(file, static_cast<long>(kHeader), length, kPiece, [&](std::string_view piece, long) {
      size_t at = 0;
      if (!carry.empty()) {
        at = std::min(kItem - carry.size(), piece.size());
        carry.append(piece.substr(0, at));
        if (carry.size() < kItem) return true;
        piece = piece.substr(at);
        at = 0;
        std::string whole = std::move(carry);
        carry.clear();
        LogLineFacts f;
        if (!Decode(whole.data(), f) || f.offset != expected) return usable = false;
        expected = f.offset + f.length + 1;
        each(&f);
      }
      for (; at + kItem <= piece.size(); at += kItem) {
        LogLineFacts f;
        if (!Decode(piece.data() + at, f) || f.offset != expected) return usable = false;
        expected = f.offset + f.length + 1;
        each(&f);
      }
      carry.assign(piece.substr(at));
      return true;
    });
    if (!usable) each(nullptr);
  }
  if (!usable) covered = 0;
  // Caught up only while no change is half made: an entry whose record is
  // about to be written must not be taken for one never applied.
  std::vector<LogLineFacts> later;
  if (covered < logLength || !usable)
    DosWhileUnchanging(LeagueFile(league.drive, league.fileName, ".dat"),
                       [&] { later = FactsFrom(league, covered, result.tornLastLine); });
  std::string bytes = usable ? "" : Header();
  for (const LogLineFacts& f : later) {
    each(&f);
    bytes += Encode(f);
  }
  if (!later.empty() || !usable) Keep(file, usable ? length : 0, bytes, !usable && length >= 0);
  return result;
}

std::map<long, ExtraFigures> ExtraFiguresOf(const League& league) {
  // One pass: every game that was applied counts, and those an undo took
  // back (an undo comes after its game) are taken off at the end.
  struct Game {
    long entry, record;
    int extras[3];
  };
  std::vector<Game> games;
  std::set<long> undone;
  ForEachLogLine(league, [&](const LogLineFacts* f) {
    if (!f) {
      games.clear();
      undone.clear();
    } else if (f->kind == static_cast<int>(LogKind::kUndo) && f->applied) {
      undone.insert(f->undoes);
    } else if (f->kind == static_cast<int>(LogKind::kGame) && f->applied) {
      games.push_back({f->entry, f->record, {f->extras[0], f->extras[1], f->extras[2]}});
    }
  });
  std::map<long, ExtraFigures> figures;
  for (const Game& g : games) {
    if (undone.count(g.entry)) continue;
    ExtraFigures& x = figures[g.record];
    ++x.games;
    for (int i = 0; i < 3; ++i) x.extras[i] += g.extras[i];
  }
  return figures;
}
