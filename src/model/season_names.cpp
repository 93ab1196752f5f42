/*
 * Works out where a league's closed seasons live and whether a league's folder is one of them. A
 * season's folder sits at FOLDER/BASE.seasons/SEASON. ClosedSeasonOf reads that path backwards
 * from the real folder, and ClosedSeasonRefusal turns the season kept in the league's home into a
 * message.
 */
#include "model/season_names.h"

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
  std::string folder = DosRealFolder(home.folder);
  std::string season = PathFileName(folder), parent = PathFileName(PathFolder(folder));
  // For example ".../liga.seasons/2024" with base name "LIGA" gives "2024", since the parent is
  // compared ignoring case. An open league's folder, whose parent is not BASE.seasons, gives "".
  return IsSeasonName(season) && SameIgnoringCase(parent, baseName + ".seasons") ? season : "";
}

std::string ClosedSeasonRefusal(const League& league) {
  return league.home.closedSeason.empty() ? "" : "Season " + league.home.closedSeason + " is closed.";
}
