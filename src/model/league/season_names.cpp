/*
 * Names and finds the folders that hold a league's closed seasons, BASE.seasons/SEASON beside the
 * league, and the hidden folder in which a close builds a season. ClosedSeasonOf works back from a
 * league's real folder to tell whether that folder is such a season. RemoveSeasonCopy undoes a
 * copy by deleting only the listed kinds of file and then the folder.
 */
#include "model/league/season_names.h"

#include <algorithm>

#include "host/dos.h"
#include "text/text.h"

bool IsSeasonName(const std::string& name) {
  if (name.empty() || name.size() > 20) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
  });
}

std::string SeasonsFolder(const LeagueHome& home, const std::string& baseName) {
  return home.folder + "/" + baseName + ".seasons";
}

std::string SeasonFolder(const LeagueHome& home, const std::string& baseName, const std::string& season) {
  return SeasonsFolder(home, baseName) + "/" + season;
}

std::string ClosedSeasonOf(const LeagueHome& home, const std::string& baseName) {
  // The folder is resolved first, so a path that runs through a link is judged by where it really
  // leads.
  std::string folder = DosRealFolder(home.folder);
  std::string season = PathFileName(folder), parent = PathFileName(PathFolder(folder));
  return IsSeasonName(season) && SameIgnoringCase(parent, baseName + ".seasons") ? season : "";
}

std::string ClosedSeasonRefusal(const League& league) {
  return league.home.closedSeason.empty() ? "" : "Season " + league.home.closedSeason + " is closed.";
}

std::string SeasonBuildingFolder(const LeagueHome& home, const std::string& baseName, const std::string& season) {
  // The leading dot keeps an unfinished copy apart from every season folder, because IsSeasonName
  // never accepts a '.'.
  return SeasonsFolder(home, baseName) + "/." + season + ".new";
}

const char* const kSeasonFileKinds[7] = {".nam", ".tms", ".dat", ".log", ".sum", ".fig", ".rules"};

bool RemoveSeasonCopy(const std::string& folder, const std::string& baseName) noexcept {
  // A DosError at any step leaves in place whatever was not yet removed, and the result is false.
  try {
    if (!DosIsRealFolder(folder)) return false;
    for (const char* ext : kSeasonFileKinds)
      if (DosEntryExists(folder + "/" + baseName + ext)) DosDeleteFile(folder + "/" + baseName + ext);
    DosRemoveFolder(folder);
    return true;
  } catch (const DosError&) {
    return false;
  }
}
