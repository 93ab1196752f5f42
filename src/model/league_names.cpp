/*
 * Checks a league base name and builds a league's file names as drive, colon, base and extension.
 * LeagueNameClashes answers true when DosCaseTwins counts more than one entry for any of the six
 * file names.
 */
#include "model/league_names.h"

#include "host/dos.h"

bool IsLeagueBaseName(const std::string& base) {
  if (base.empty() || base.size() > 8) return false;
  for (char c : base) {
    bool digit = c >= '0' && c <= '9', letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!digit && !letter) return false;
  }
  return true;
}

std::string LeagueFile(char drive, const std::string& baseName, const char* extension) {
  return std::string(1, drive) + ":" + baseName + extension;
}

bool LeagueNameClashes(char drive, const std::string& base) {
  for (const char* ext : {".nam", ".tms", ".dat", ".log", ".sum", ".fig"})
    if (DosCaseTwins(LeagueFile(drive, base, ext)) > 1) return true;
  return false;
}
