#include "model/store/season_start.h"

#include <algorithm>
#include <map>
#include <optional>

#include "host/dos.h"
#include "host/sha256.h"
#include "model/log/game_log.h"
#include "model/league/league_names.h"
#include "model/league/player_record.h"
#include "model/league/season_names.h"
#include "model/batting/batting_line.h"

std::string NewSeasonPlayers(const std::string& dat, std::vector<std::pair<long, long>>& carried) {
  std::string out;
  long records = std::min<long>(static_cast<long>(dat.size()) / kPlayerRecordLength, kMaxRecordNumber);
  for (long r = 1; r <= records && static_cast<int>(carried.size()) < kMaxPlayers; ++r) {
    RecordIdentity id = IdentityOf(dat.substr(static_cast<size_t>(r - 1) * kPlayerRecordLength, kPlayerRecordLength));
    if (id[0] == '*' || static_cast<unsigned char>(id[0]) < 33) continue;
    std::string last = IdentityLastName(id), first = IdentityFirstName(id);
    int team = IdentityTeam(id);
    out += NewPlayerRecord(NewPlayerLine(last, first, team), last, first, team);
    carried.emplace_back(static_cast<long>(carried.size()) + 1, r);
  }
  return out;
}

namespace {

// The season's start the log's one line tells, if it is one.
std::optional<LogEntry> SeasonStartOf(const League& league, std::string& text) {
  const std::string logFile = LogFile(league);
  long length = DosFileLength(logFile);
  if (length <= 0 || length > static_cast<long>(kMaxLogLineBytes)) return std::nullopt;
  text = DosReadFile(logFile, length);
  if (text.find('\n') + 1 != text.size()) return std::nullopt;  // not the one line a new season starts with
  try {
    LogEntry first = ParseLogLine(std::string_view(text).substr(0, text.size() - 1));
    if (first.kind == LogKind::kSeason && IsSeasonName(first.closedSeason)) return first;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// Whether a copy holds every file the season's entry names, byte for byte.
bool CopyMatches(const std::string& folder, const LogEntry& start) {
  for (const auto& [name, hash] : start.seasonFiles) {
    const std::string file = folder + "/" + name;
    if (DosFileLength(file) < 0 || Sha256Hex(DosReadFile(file, 1L << 30)) != hash) return false;
  }
  return !start.seasonFiles.empty();
}

// Whether a folder's name is one a close builds its copy under (".SEASON.new").
bool IsBuildingName(const std::string& name) {
  return name.size() > 5 && name[0] == '.' && name.compare(name.size() - 4, 4, ".new") == 0;
}

// A copy a close left half made when it never got as far as the new log:
// removed, so a close leaves nothing behind it.
void RemoveLeftovers(const League& league, const std::optional<LogEntry>& start) {
  const std::string seasons = SeasonsFolder(league.home, league.fileName);
  for (const std::string& name : DosFolders(seasons)) {
    if (!IsBuildingName(name)) continue;
    if (start && name == "." + start->closedSeason + ".new") continue;
    RemoveSeasonCopy(seasons + "/" + name, league.fileName);
  }
}

}  // namespace

// Done under the lock, and only while the files are still what the entry
// names: the copy gets the season's name when it has none yet, and the
// player file is made from the closed season's as closing made it.
std::string FinishCutOffSeasonStart(const League& league) {
  const std::string logFile = LogFile(league), datFile = LeagueFile(league, ".dat");
  std::string text;
  std::optional<LogEntry> first = SeasonStartOf(league, text);
  const std::string seasons = SeasonsFolder(league.home, league.fileName);
  bool leftovers = false;
  for (const std::string& name : DosFolders(seasons)) leftovers = leftovers || IsBuildingName(name);
  auto closed = first ? first->seasonFiles.find(league.fileName + ".dat") : std::map<std::string, std::string>::const_iterator{};
  const bool started = first && closed != first->seasonFiles.end();
  if (!started && !leftovers) return "";
  bool finished = false;
  DosWhileLocked(datFile, league.home.askRetry, [&] {
    std::string again;
    std::optional<LogEntry> now = SeasonStartOf(league, again);
    if (!started || !now || again != text) {
      RemoveLeftovers(league, now);
      return;
    }
    const std::string folder = seasons + "/" + first->closedSeason;
    const std::string building = SeasonBuildingFolder(league.home, league.fileName, first->closedSeason);
    if (DosIsRealFolder(seasons) && !DosEntryExists(folder) && DosIsRealFolder(building) && CopyMatches(building, *first)) {
      DosRenameFolder(building, folder);
      finished = true;
    }
    RemoveLeftovers(league, now);
    // The player file is still the closed season's: the new one is made
    // from it as closing made it.
    std::string dat = DosReadFile(datFile, static_cast<long>(kMaxRecordNumber + 1) * kPlayerRecordLength);
    if (Sha256Hex(dat) != closed->second) return;
    std::vector<std::pair<long, long>> carried;
    std::string fresh = NewSeasonPlayers(dat, carried);
    if (carried != first->carried || fresh == dat) return;
    DosReplaceFile(datFile, fresh);
    finished = true;
  });
  return finished ? "Finished starting the season after " + first->closedSeason + " that was cut off." : "";
}
