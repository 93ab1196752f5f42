/*
 * Maps DOS drive letters onto host folders, turns DOS names into host paths and back, and answers
 * DOS-style questions about a folder: wildcard finds, whether a name is taken, and how many files
 * share a name whatever its case. A Drives value keeps a root per letter and an optional current
 * subdirectory per letter. Folder joins the two and checks that the folder is there. PathOf builds
 * on Folder once the name is found plain, and Shown runs Folder in reverse over the mapped
 * letters. The doshost helpers check plain names, list a folder once per call and find an entry
 * whatever its case, and the Dos* functions are built on them.
 */
#include "host/drives.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <algorithm>
#include <cstdlib>

#include "host/dos_host.h"
#include "text/text.h"

using namespace doshost;

namespace {

// Wildcard match, blind to ASCII case: '?' takes any one character, and '*' takes any run
// including none. A star first tries matching nothing, then eats one character of s at a time. For
// example, "A*.TXT" against "ab.txt": the star matching nothing fails on 'b' against '.', then the
// star eats 'b' and the rest matches.
bool Match(const char* p, const char* s) {
  if (*p == 0) return *s == 0;
  if (*p == '*') return Match(p + 1, s) || (*s && Match(p, s + 1));
  if (*s == 0) return false;
  if (*p == '?' || UpperAscii(*p) == UpperAscii(*s)) return Match(p + 1, s + 1);
  return false;
}

}  // namespace

// C: starts mapped to the start directory, and FromEnvironment may map it elsewhere.
Drives::Drives(std::string startDir) : startDir_(std::move(startDir)) { roots_['C'] = startDir_; }

Drives Drives::FromEnvironment(const std::string& startDir) {
  Drives d(startDir);
  for (char l = 'A'; l <= 'Z'; ++l) {
    std::string var = std::string("HITBOOK_DRIVE_") + l;
    // An unset or empty variable leaves the letter as it was, and a set one replaces even C:'s
    // start directory.
    if (const char* v = std::getenv(var.c_str()); v && *v) d.Map(l, v);
  }
  // Started below C:'s directory, the current directory of C: is that subdirectory.
  char real1[4096], real2[4096];
  // Both paths go through realpath so links and "." parts cannot spoil the prefix test; if either
  // fails, C: stays at its root. Example: root /data and start /data/LEAGUE/A give C: the
  // subdirectory "LEAGUE\A".
  if (realpath(d.roots_['C'].c_str(), real1) && realpath(startDir.c_str(), real2)) {
    std::string root = real1, here = real2;
    // The '/' check keeps /data2 from counting as below /data, and a start equal to the root sets
    // no subdirectory.
    if (here.size() > root.size() && here.compare(0, root.size(), root) == 0 && here[root.size()] == '/') {
      std::string sub = here.substr(root.size() + 1);
      std::replace(sub.begin(), sub.end(), '/', '\\');
      d.subdirs_['C'] = sub;
    }
  }
  return d;
}

void Drives::Map(char letter, const std::string& dir) { roots_[UpperAscii(letter)] = dir; }

std::string Drives::CurrentSubdir(char drive) const {
  auto it = subdirs_.find(UpperAscii(drive));
  return it == subdirs_.end() ? "" : it->second;
}

// The drive's root plus its current subdirectory, with backslashes turned into slashes.
std::string Drives::Folder(char drive, const std::string& forName) const {
  auto it = roots_.find(UpperAscii(drive));
  if (it == roots_.end()) Fail(doserr::kDeviceUnavailable, forName);
  std::string dir = it->second;
  std::string sub = CurrentSubdir(drive);
  std::replace(sub.begin(), sub.end(), '\\', '/');
  if (!sub.empty()) dir += "/" + sub;
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    Fail(doserr::kDiskNotReady, forName, "Data folder not found: " + dir);
  return dir;
}

std::string Drives::PathOf(const std::string& dosName) const {
  char drive = 'C';
  std::string file = dosName;
  // Only a ':' in the second place marks a drive, so "C:X" is X on C: and "X" is also on C:. The
  // rest must still be plain, so "C:" alone is refused as empty.
  if (dosName.size() >= 2 && dosName[1] == ':') {
    drive = UpperAscii(dosName[0]);
    file = dosName.substr(2);
  }
  CheckPlainName(file, dosName);
  return Folder(drive, dosName) + "/" + file;
}

// Compares the path's folder as a string with each mapped drive's folder in letter order, and the
// first equal one wins. A letter whose folder is gone throws and is skipped. Two spellings of one
// folder do not compare equal, so such a path is shown as it is.
std::string Drives::Shown(const std::string& path) const {
  std::string folder = PathFolder(path);
  for (const auto& [letter, root] : roots_) {
    try {
      if (Folder(letter) == folder) return std::string(1, letter) + ":" + PathFileName(path);
    } catch (const DosError&) {
    }
  }
  return path;
}

namespace doshost {

// The NUL check matters because the name goes on to C calls that would stop at it.
void CheckPlainName(const std::string& file, const std::string& name) {
  // Only plain names in a folder: no path can be smuggled in.
  if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
      file == "." || file == ".." || file.find('\0') != std::string::npos)
    Fail(doserr::kBadFileName, name);
}

std::string FolderOf(const std::string& path) {
  // The name is checked before the folder, so a bad name is kBadFileName even where the folder is
  // missing.
  CheckPlainName(PathFileName(path), path);
  std::string dir = PathFolder(path);
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    Fail(doserr::kDiskNotReady, path, "Data folder not found: " + dir);
  return dir;
}

// Entries come in readdir's order, unsorted. "regular" comes from stat, so a link to a file counts
// and a broken link does not. `name` only labels the error when the folder cannot be opened.
std::vector<Entry> ListDir(const std::string& dir, const std::string& name) {
  std::vector<Entry> names;
  DIR* d = opendir(dir.c_str());
  if (!d) FailErrno(errno, name);
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    struct stat st {};
    bool regular = stat((dir + "/" + n).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    names.push_back({n, regular});
  }
  closedir(d);
  return names;
}

// The exact spelling is tried first with lstat, so any existing entry is kept, even a dangling
// link. Otherwise the first entry, in listing order, that matches whatever its case is used. With
// none, the exact path is returned, so a new file gets its name as spelled.
std::string HostPath(const std::string& path) {
  std::string dir = FolderOf(path), file = PathFileName(path);
  std::string exact = dir + "/" + file;
  struct stat st {};
  if (lstat(exact.c_str(), &st) == 0) return exact;
  for (auto& e : ListDir(dir, path))
    if (SameIgnoringCase(e.name, file)) return dir + "/" + e.name;
  return exact;
}

}  // namespace doshost

// Only regular files are found, links to them included, and in listing order.
std::vector<std::string> DosFind(const std::string& pattern) {
  std::string dir = FolderOf(pattern), pat = PathFileName(pattern);
  std::vector<std::string> found;
  for (auto& e : ListDir(dir, pattern)) {
    if (!e.regular) continue;
    const std::string& n = e.name;
    bool ok = Match(pat.c_str(), n.c_str());
    // "NAME.*" also finds a bare NAME, as DOS does.
    if (!ok && pat.size() > 2 && pat.compare(pat.size() - 2, 2, ".*") == 0 &&
        n.find('.') == std::string::npos)
      ok = Match(pat.substr(0, pat.size() - 2).c_str(), n.c_str());
    if (ok) found.push_back(n);
  }
  return found;
}

// True when any entry (a file, a folder or anything else) has a stem before its first dot equal,
// whatever its case, to base's file name. For example, "X/TEAM" is taken by "team.dat" or a folder
// "Team". A name with no dot is compared whole, since substr(0, npos) takes it all.
bool DosNameTaken(const std::string& base) {
  std::string file = PathFileName(base);
  for (auto& e : ListDir(FolderOf(base), base)) {
    size_t dot = e.name.find('.');
    if (SameIgnoringCase(e.name.substr(0, dot), file)) return true;
  }
  return false;
}

// Counts the regular files whose whole name equals path's file name whatever its case; above one,
// several spellings stand side by side.
int DosCaseTwins(const std::string& path) {
  std::string file = PathFileName(path);
  int n = 0;
  for (auto& e : ListDir(FolderOf(path), path))
    if (e.regular && SameIgnoringCase(e.name, file)) ++n;
  return n;
}

// Always 3, as C: is the only current drive.
void GETDRIVE(const Drives& drives, int& drive) { drive = drives.CurrentDriveNumber(); }
