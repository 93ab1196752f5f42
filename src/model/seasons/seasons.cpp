#include "model/seasons/seasons.h"

#include "model/log/log_summary.h"

#include <algorithm>
#include <map>

#include "host/dos.h"
#include "host/sha256.h"
#include "model/league/dates.h"
#include "model/log/game_log.h"
#include "model/store/league_files.h"
#include "model/league/league_names.h"
#include "model/log/log_queries.h"
#include "model/batting/batting_line.h"
#include "model/store/season_start.h"
#include "model/seasons/standings.h"
#include "text/text.h"

namespace {

// Larger than any log a league keeps; a file past it is refused, not cut.
constexpr long kMaxSeasonFileBytes = 1L << 30;

std::string FileName(const std::string& base, const char* ext) { return base + ext; }

// The files of the league, by extension: those that are there.
std::map<std::string, std::string> LeagueFiles(const League& league) {
  std::map<std::string, std::string> files;
  for (const char* ext : kSeasonFileKinds) {
    const std::string file = LeagueFile(league, ext);
    if (DosFileLength(file) < 0) continue;
    std::string bytes = DosReadFile(file, kMaxSeasonFileBytes + 1);
    if (static_cast<long>(bytes.size()) > kMaxSeasonFileBytes)
      throw DosError(doserr::kPathFileAccess, file, "Too large to keep as a season");
    files[ext] = std::move(bytes);
  }
  return files;
}

// Whether a season's folder holds exactly these files: a close that a crash
// cut off after the copy, to be gone on with.
bool HoldsExactly(const std::string& folder, const std::string& base, const std::map<std::string, std::string>& files) {
  for (const char* ext : kSeasonFileKinds) {
    const std::string copy = folder + "/" + FileName(base, ext);
    auto it = files.find(ext);
    bool there = DosFileLength(copy) >= 0;
    if (there != (it != files.end())) return false;
    if (there && DosReadFile(copy, kMaxSeasonFileBytes + 1) != it->second) return false;
  }
  return true;
}

// Copies the files into a folder made beside the season's and reads them
// back; only once the new season's files are in place is it given the
// season's name, so a season's folder is whole or not there at all.
void BuildCopy(const std::string& building, const std::string& base, const std::map<std::string, std::string>& files) {
  if (DosEntryExists(building) && !RemoveSeasonCopy(building, base))
    throw DosError(doserr::kPathFileAccess, building, "Something the program did not make is in the way");
  try {
    DosMakeFolder(building);
    for (const auto& [ext, bytes] : files) DosCreateFile(building + "/" + FileName(base, ext.c_str()), bytes);
    if (!HoldsExactly(building, base, files))
      throw DosError(doserr::kDeviceIo, building, "The season's copy differs from the league's files");
  } catch (...) {
    RemoveSeasonCopy(building, base);
    throw;
  }
}

// The league's log and player file as they were, where they are not;
// whether both are.
bool PutBack(const League& league, const std::map<std::string, std::string>& originals) noexcept {
  bool back = true;
  for (const char* ext : {".log", ".dat"}) {
    try {
      const std::string file = LeagueFile(league, ext);
      auto old = originals.find(ext);
      bool there = DosFileLength(file) >= 0;
      if (old == originals.end()) {
        if (there) DosDeleteFile(file);
      } else if (!there || DosReadFile(file, kMaxSeasonFileBytes + 1) != old->second) {
        DosReplaceFile(file, old->second);
      }
    } catch (const DosError&) {
      back = false;  // the season's copy holds it whole, and the next open goes on from there
    }
  }
  return back;
}

// Whether the season holds nothing to keep: no figure and no team game.
bool NothingPlayed(const League& league) {
  for (const std::string& entry : league.playerLines)
    if (AnyFigure(ReadStatCounts(entry.substr(0, kStatLineLength)))) return false;
  return StandingResults(league).empty();
}

// Keeps the season's copy and puts the new season's files in place.
void KeepAndStartNext(const League& league, const std::string& season, std::map<std::string, std::string>& files, bool kept) {
  const std::string folder = SeasonsFolder(league.home, league.fileName) + "/" + season;
  const std::string building = SeasonBuildingFolder(league.home, league.fileName, season);
  if (!kept) BuildCopy(building, league.fileName, files);
  std::map<std::string, std::string> hashes;
  for (const auto& [ext, bytes] : files) hashes[FileName(league.fileName, ext.c_str())] = Sha256Hex(bytes);
  std::vector<std::pair<long, long>> carried;
  std::string dat = NewSeasonPlayers(files[".dat"], carried);
  const ClockReading now = league.home.Now();
  // The new log first, then the player file, then the copy's name: a
  // crash after the log is finished from it when the league is next
  // loaded (the rest is a function of the old files); a failure puts
  // back what was replaced, and keeps the copy while it cannot.
  try {
    DosReplaceFile(LogFile(league), SeasonStartLine(IsoDateTime(now.day, now.seconds), season, hashes, carried));
    DosReplaceFile(LeagueFile(league, ".dat"), dat);
    if (!kept) DosRenameFolder(building, folder);
  } catch (...) {
    if (PutBack(league, files) && !kept) RemoveSeasonCopy(DosEntryExists(folder) ? folder : building, league.fileName);
    throw;
  }
}

}  // namespace


SeasonStart StartNewSeason(const League& league, const std::string& season) {
  SeasonStart start{WriteResult(league), season};
  auto refuse = [&](const std::string& why) {
    start.result = WriteResult(league);
    start.result.refusal = Refusal::kInvalid;
    start.result.why = why;
    return start;
  };
  if (std::string closed = ClosedSeasonRefusal(league); !closed.empty()) return refuse(closed);
  if (!season.empty() && !IsSeasonName(season))
    return refuse("A season's name is 1 to 20 letters, digits, '-' or '_'.");
  std::string why;
  DosWhileLocked(LeagueFile(league, ".dat"), league.home.askRetry, [&] {
    if (start.season.empty())
      start.season = std::to_string(LastGameYear(league).value_or(league.home.Now().day.year));
    const std::string seasonsFolder = SeasonsFolder(league.home, league.fileName);
    const std::string folder = seasonsFolder + "/" + start.season;
    if (DosEntryExists(seasonsFolder) && !DosIsRealFolder(seasonsFolder)) {
      why = Shown(seasonsFolder) + " is not a folder of the program's.";
      return;
    }
    std::map<std::string, std::string> files = LeagueFiles(league);
    // A folder of the name that holds exactly these files is a close a crash
    // cut off (an earlier version named the folder first): gone on with.
    bool kept = DosEntryExists(seasonsFolder) && DosEntryExists(folder);
    if (kept && (!DosIsRealFolder(folder) || !HoldsExactly(folder, league.fileName, files))) {
      why = "A season named " + start.season + " is kept already.";
      return;
    }
    if (NothingPlayed(league)) {
      why = "The season has no game and no figure: there is nothing to close.";
      return;
    }
    if (!kept) {
      // The derived files brought up to date and kept with the season: its
      // readers never write a closed season's files, so they would catch
      // up from the log on every read.
      ExtraFiguresOf(league);
      files = LeagueFiles(league);
    }
    const bool madeSeasons = !DosEntryExists(seasonsFolder);
    try {
      if (madeSeasons) DosMakeFolder(seasonsFolder);
      KeepAndStartNext(league, start.season, files, kept);
    } catch (...) {
      // A seasons folder made for this close goes with it when nothing is in it.
      try {
        if (madeSeasons) DosRemoveFolder(seasonsFolder);  // refused while anything is in it
      } catch (const DosError&) {
      }
      throw;
    }
    for (const char* ext : {".sum", ".fig"})
      try {
        if (DosFileLength(LeagueFile(league, ext)) >= 0) DosDeleteFile(LeagueFile(league, ext));
      } catch (const DosError&) {
        // Derived: checked against the new log and made again when read.
      }
  });
  if (!why.empty()) return refuse(why);
  try {
    std::string note;
    start.result = WriteResult(LoadLeague(league.home, league.fileName, note, false));
    start.result.note = note;
  } catch (const DosError& e) {
    // The season is started; only reading it back failed.
    start.result.note = "The new season could not be read back (" + e.cause + "): load the league again.";
  }
  return start;
}


std::vector<SeasonSummary> ListSeasons(const League& open) {
  std::vector<SeasonSummary> list;
  auto summary = [](const League& l, const std::string& name, bool isOpen) {
    SeasonSummary s;
    s.name = name;
    s.open = isOpen;
    s.players = l.PlayerCount();
    std::vector<PlayedGame> games = PlayedGames(l);
    s.games = static_cast<int>(games.size());
    for (const PlayedGame& g : games) {
      if (g.date.empty()) continue;
      if (s.first.empty() || g.date < s.first) s.first = g.date;
      if (g.date > s.last) s.last = g.date;
    }
    return s;
  };
  for (const auto& [name, league] : ClosedSeasons(open)) list.push_back(summary(league, name, false));
  list.push_back(summary(open, "open", true));
  return list;
}

std::vector<std::string> ClosedSeasonNames(const League& open) {
  std::vector<std::string> names;
  for (const std::string& season : DosFolders(SeasonsFolder(open.home, open.fileName)))
    if (IsSeasonName(season) &&
        DosFileLength(LeagueFile(SeasonFolder(open.home, open.fileName, season), open.fileName, ".nam")) >= 0)
      names.push_back(season);
  return names;
}

// The year of the last game that stands, or nothing.
std::optional<int> LastGameYear(const League& league) {
  std::string last;
  for (const LogEntry& e : ReadGameLog(league).entries)
    if ((e.kind == LogKind::kGame || e.kind == LogKind::kResult) && e.applied && !e.undone && e.gameDate > last)
      last = e.gameDate;
  if (auto d = ParseIsoDate(last)) return d->year;
  return std::nullopt;
}

std::vector<NamedSeason> ClosedSeasons(const League& open) {
  std::vector<NamedSeason> seasons;
  for (const std::string& season : ClosedSeasonNames(open)) {
    LeagueHome home = open.home;
    home.folder = SeasonFolder(open.home, open.fileName, season);
    std::string note;
    seasons.emplace_back(season, LoadLeague(home, open.fileName, note, false));
  }
  return seasons;
}
