#include "model/season_start.h"

#include <algorithm>

#include "host/dos.h"
#include "host/sha256.h"
#include "model/game_log.h"
#include "model/league_names.h"
#include "model/player_record.h"
#include "model/stat_line.h"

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

// Done under the lock, and only while the player file is still the one
// the entry names as the closed season's.
std::string FinishCutOffSeasonStart(const League& league) {
  const std::string logFile = LogFile(league), datFile = LeagueFile(league, ".dat");
  long length = DosFileLength(logFile);
  if (length <= 0 || length > static_cast<long>(kMaxLogLineBytes)) return "";
  std::string text = DosReadFile(logFile, length);
  if (text.find('\n') + 1 != text.size()) return "";  // not the one line a new season starts with
  LogEntry first;
  try {
    first = ParseLogLine(std::string_view(text).substr(0, text.size() - 1));
  } catch (const std::exception&) {
    return "";
  }
  auto closed = first.seasonFiles.find(league.fileName + ".dat");
  if (first.kind != LogKind::kSeason || closed == first.seasonFiles.end()) return "";
  bool finished = false;
  DosWhileLocked(datFile, league.home.askRetry, [&] {
    // The player file is still the closed season's: the new one is made
    // from it as closing made it.
    std::string dat = DosReadFile(datFile, static_cast<long>(kMaxRecordNumber + 1) * kPlayerRecordLength);
    if (Sha256Hex(dat) != closed->second || DosReadFile(logFile, length + 1) != text) return;
    std::vector<std::pair<long, long>> carried;
    std::string fresh = NewSeasonPlayers(dat, carried);
    if (carried != first.carried) return;
    DosReplaceFile(datFile, fresh);
    finished = true;
  });
  return finished ? "Finished starting the season after " + first.closedSeason + " that was cut off." : "";
}
