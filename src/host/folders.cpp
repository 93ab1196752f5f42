// Folders: made, listed, renamed and removed, each flushed where a power
// cut could lose it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "host/dos.h"
#include "host/open_file.h"
#include "text/text.h"

using namespace hostfiles;

// Uses lstat, so a link to a folder is not a real folder.
bool DosIsRealFolder(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The new name is flushed into its parent folder so it lasts a power cut.
void DosMakeFolder(const std::string& path) {
  if (IoMkdir(path, 0755) != 0) FailErrno(errno, path);
  SyncFolderOf(path, path);
}

// Unlike making and renaming, removing flushes nothing.
void DosRemoveFolder(const std::string& path) {
  if (IoRmdir(path) != 0) FailErrno(errno, path);
}

// A missing dir, or one that is not a folder, gives an empty list rather than an error. Only
// entries that are themselves directories, not links to them, are kept, in byte order.
std::vector<std::string> DosFolders(const std::string& dir) {
  std::vector<std::string> found;
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return found;
  for (const Entry& e : ListDir(dir, dir)) {
    struct stat es {};
    if (!e.regular && lstat((dir + "/" + e.name).c_str(), &es) == 0 && S_ISDIR(es.st_mode)) found.push_back(e.name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string DosRealFolder(const std::string& dir) {
  char real[PATH_MAX];
  // A dir that cannot be resolved comes back unchanged.
  return realpath(dir.c_str(), real) ? std::string(real) : dir;
}

void DosRenameFolder(const std::string& from, const std::string& to) {
  struct stat st {};
  // A taken target is refused first, even a dangling link, since rename could otherwise replace an
  // empty folder standing there.
  if (lstat(to.c_str(), &st) == 0) Fail(doserr::kPathFileAccess, to, "Something else already has this name");
  if (IoRename(from, to) != 0) FailErrno(errno, to);
  SyncFolderOf(to, to);
}
