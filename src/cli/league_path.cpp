/*
 * Turns a command-line league argument into a folder and base name, loads that league from disk,
 * and redirects a path into one of its kept seasons. ParseLeaguePath checks only the text.
 * LoadNamedLeague checks the files and turns a DosError into a CommandError with code 1, so
 * callers catch one error type. InSeason returns another LeaguePath, which can be loaded the same
 * way.
 */
#include "cli/league_path.h"

#include "cli/command_error.h"
#include "model/store/league_files.h"
#include "model/league/league_names.h"
#include "model/seasons/seasons.h"
#include "host/clock.h"
#include "host/dos.h"
#include "text/text.h"

LeaguePath ParseLeaguePath(const std::string& arg) {
  LeaguePath p;
  p.shown = arg;
  p.dir = PathFolder(arg);
  std::string name = PathFileName(arg);
  // The extension runs from the first dot, so "demo.x.nam" yields ".X.NAM" and is refused; only
  // the upper-cased extension is compared.
  size_t dot = name.find('.');
  if (dot != std::string::npos) {
    std::string ext = UpperAscii(name.substr(dot));
    if (ext != ".NAM" && ext != ".TMS" && ext != ".DAT")
      throw CommandError(2, arg + ": a league is named by its base name, or with .nam, .tms or .dat");
    name = name.substr(0, dot);
  }
  if (!IsLeagueBaseName(name)) throw CommandError(2, arg + ": a league's name is one to eight letters or digits");
  p.base = name;
  return p;
}

League LoadNamedLeague(const LeaguePath& path, std::string& note) {
  try {
    // The clash test comes before the existence test.
    if (LeagueNameClashes(path.dir, path.base))
      throw CommandError(1, path.shown + ": two leagues clash in the name " + UpperAscii(path.base));
    if (!DosFileExists(LeagueFile(path.dir, path.base, ".nam")))
      throw CommandError(1, path.shown + ": no such league (no " + path.base + ".nam in " + path.dir + ")");
    // The base name as the files spell it, whatever case was typed: the log
    // beside them is then found, or made, under the same spelling.
    std::string base = path.base;
    for (const std::string& found : DosFind(LeagueFile(path.dir, path.base, ".nam")))
      base = found.substr(0, found.size() - 4);
    // No one to ask: a lock another copy keeps is waited for a while, then refused.
    LeagueHome home;
    home.folder = path.dir;
    home.clock = ClockNow;
    return LoadLeague(home, base, note, false);
  } catch (const DosError& e) {
    throw CommandError(1, e.file + ": " + e.cause);
  }
}

LeaguePath InSeason(const LeaguePath& path, const std::string& season) {
  // An exact match is tried over every folder before a case-blind one, so of two folders differing
  // only in case, the one spelled as asked wins; an empty string means neither was found.
  auto find = [](const std::string& dir, const std::string& name) {
    for (const std::string& folder : DosFolders(dir))
      if (folder == name) return folder;
    for (const std::string& folder : DosFolders(dir))
      if (SameIgnoringCase(folder, name)) return folder;
    return std::string();
  };
  std::string seasons = find(path.dir, path.base + ".seasons");
  // A season name that IsSeasonName refuses is never looked up, so it gets the same "no season"
  // error as one that is missing.
  std::string found = seasons.empty() || !IsSeasonName(season) ? "" : find(path.dir + "/" + seasons, season);
  if (found.empty())
    throw CommandError(1, path.shown + ": no season " + Shown(season, 20) + " is kept (no " + path.base + ".seasons/" +
                              Shown(season, 20) + " beside it)");
  LeaguePath in = path;
  in.dir = path.dir + "/" + seasons + "/" + found;
  return in;
}
