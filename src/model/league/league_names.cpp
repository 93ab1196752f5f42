/*
 * Builds each league file's path as folder, slash, base name and extension, and checks base names
 * and names that differ only in case.
 */
#include "model/league/league_names.h"

#include "host/dos.h"
#include "model/league/league.h"

bool IsLeagueBaseName(const std::string& base) {
  // An empty name fails, and so does one over eight characters or with any byte other than an
  // ASCII letter or digit.
  if (base.empty() || base.size() > 8) return false;
  for (char c : base) {
    bool digit = c >= '0' && c <= '9', letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!digit && !letter) return false;
  }
  return true;
}

std::string LeagueFile(const std::string& folder, const std::string& baseName, const char* extension) {
  return folder + "/" + baseName + extension;
}

std::string LeagueFile(const League& league, const char* extension) {
  return LeagueFile(league.home.folder, league.fileName, extension);
}

bool LeagueNameClashes(const std::string& folder, const std::string& base) {
  // Six extensions are checked, .sum and .fig among them.
  for (const char* ext : {".nam", ".tms", ".dat", ".log", ".sum", ".fig"})
    if (DosCaseTwins(LeagueFile(folder, base, ext)) > 1) return true;
  return false;
}
