/*
 * Maps DOS drive letters to host folders and resolves DOS-style plain names to host paths. DosInit
 * fills the drive table from the HITBOOK_DRIVE_ letter variables, gives C: the start directory
 * when it is unset, and records C:'s subdirectory when the start lies below it. DirOf joins a
 * drive's root and subdirectory and checks it is a folder, and HostPath then finds the file in it,
 * by its exact name first and otherwise by any case-insensitive match in a listing. DosFind,
 * DosNameTaken and DosCaseTwins work over the same listing. Until DosInit or DosMapDrive fills the
 * table, every name fails as a device unavailable.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "host/dos_host.h"
#include "text/text.h"

using namespace doshost;

namespace {

std::string startDir = ".";
std::map<char, std::string> driveRoots;  // letter -> host directory
// Letter to its current subdirectory below the root, written with backslashes; no entry or an
// empty one means the root itself.
std::map<char, std::string> driveSubdirs;


// Wildcard match: '*' takes any run of characters, none included, trying the shortest first and
// backtracking; '?' takes exactly one; other letters compare through UpperAscii. "*.NAM" matches
// "demo.nam".
bool Match(const char* p, const char* s) {
  if (*p == 0) return *s == 0;
  if (*p == '*') return Match(p + 1, s) || (*s && Match(p, s + 1));
  if (*s == 0) return false;
  if (*p == '?' || UpperAscii(*p) == UpperAscii(*s)) return Match(p + 1, s + 1);
  return false;
}

}  // namespace

namespace doshost {

// A name without "X:" is on C:; "a:DEMO" gives drive 'A' and file "DEMO", the letter raised to
// upper case.
Split SplitName(const std::string& name) {
  Split s{'C', name};
  if (name.size() >= 2 && name[1] == ':') {
    s.drive = UpperAscii(name[0]);
    s.file = name.substr(2);
  }
  // Only plain names in the drive's current directory: no path can be smuggled in.
  if (s.file.empty() || s.file.find('/') != std::string::npos || s.file.find('\\') != std::string::npos ||
      s.file == "." || s.file == ".." || s.file.find('\0') != std::string::npos)
    Fail(doserr::kBadFileName, name);
  return s;
}

// The subdirectory is kept with backslashes and turned into slashes here; a root or subdirectory
// that is not a folder fails as disk not ready, naming the host folder in the cause.
std::string DirOf(char drive, const std::string& dosName) {
  auto it = driveRoots.find(drive);
  if (it == driveRoots.end()) Fail(doserr::kDeviceUnavailable, dosName);
  std::string dir = it->second;
  std::string sub = driveSubdirs[drive];
  for (auto& c : sub)
    if (c == '\\') c = '/';
  if (!sub.empty()) dir += "/" + sub;
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    Fail(doserr::kDiskNotReady, dosName, "Data folder not found: " + dir);
  return dir;
}

// The regular flag comes from stat, which follows links: a link to a regular file counts as
// regular, a dangling link does not.
std::vector<Entry> ListDir(const std::string& dir, const std::string& dosName) {
  std::vector<Entry> names;
  DIR* d = opendir(dir.c_str());
  if (!d) FailErrno(errno, dosName);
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

// The exact name is tried with lstat, so even a dangling link there wins. Among several case twins
// the first in listing order is taken, and with no match the exact path comes back, so a new file
// gets the name as given.
std::string HostPath(const std::string& name) {
  Split s = SplitName(name);
  std::string dir = DirOf(s.drive, name);
  std::string exact = dir + "/" + s.file;
  struct stat st {};
  if (lstat(exact.c_str(), &st) == 0) return exact;
  for (auto& e : ListDir(dir, name))
    if (SameIgnoringCase(e.name, s.file)) return dir + "/" + e.name;
  return exact;
}

}  // namespace doshost

// Example: C: at /data and started in /data/leagues/x gives C:'s subdirectory "leagues\x". The
// check for '/' after the root keeps /data2 from counting as below /data.
void DosInit(const std::string& start) {
  startDir = start;
  driveRoots.clear();
  driveSubdirs.clear();
  for (char l = 'A'; l <= 'Z'; ++l) {
    std::string var = std::string("HITBOOK_DRIVE_") + l;
    if (const char* v = std::getenv(var.c_str()); v && *v) driveRoots[l] = v;
  }
  // A C: set in the environment is kept; only an unset one falls back to the start directory.
  if (!driveRoots.count('C')) driveRoots['C'] = startDir;
  // Started below C:'s directory, the current directory of C: is that subdirectory.
  char real1[4096], real2[4096];
  if (realpath(driveRoots['C'].c_str(), real1) && realpath(startDir.c_str(), real2)) {
    std::string root = real1, here = real2;
    if (here.size() > root.size() && here.compare(0, root.size(), root) == 0 && here[root.size()] == '/') {
      std::string sub = here.substr(root.size() + 1);
      for (auto& c : sub)
        if (c == '/') c = '\\';
      driveSubdirs['C'] = sub;
    }
  }
}

// Only the root changes; any recorded subdirectory of that letter stays.
void DosMapDrive(char letter, const std::string& dir) { driveRoots[UpperAscii(letter)] = dir; }
// Counting A as 1, drive 3 is C:.
int DosCurrentDriveNumber() { return 3; }
std::string DosCurrentSubdir(char drive) { return driveSubdirs[UpperAscii(drive)]; }
std::string DosStartDir() { return startDir; }

// Only regular files are found. For "DEMO.*" a file "DEMO" fails the plain match, so the pattern
// is tried again with ".*" removed.
std::vector<std::string> DosFind(const std::string& pattern) {
  Split s = SplitName(pattern);
  std::string dir = DirOf(s.drive, pattern);
  std::string pat = s.file;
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

// Each entry's name up to its first dot is compared with the base, whatever the entry is:
// "demo.nam" takes the base "DEMO".
bool DosNameTaken(const std::string& base) {
  Split s = SplitName(base);
  for (auto& e : ListDir(DirOf(s.drive, base), base)) {
    size_t dot = e.name.find('.');
    if (SameIgnoringCase(e.name.substr(0, dot), s.file)) return true;
  }
  return false;
}

// Only regular files are counted; folders and links to nothing are not.
int DosCaseTwins(const std::string& name) {
  Split s = SplitName(name);
  int n = 0;
  for (auto& e : ListDir(DirOf(s.drive, name), name))
    if (e.regular && SameIgnoringCase(e.name, s.file)) ++n;
  return n;
}

