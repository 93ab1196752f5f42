// Files outside a league's drives: the commands' inputs and outputs, the
// start folder's settings. No drive letters, the same care.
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

std::string HostReadFile(const std::string& path, long maxBytes) {
  // Opening refuses anything but a regular file; the read stops at maxBytes or the length,
  // whichever is less.
  Fd f(path, Fd::kRead, path);
  return f.ReadAt(0, static_cast<size_t>(std::min(maxBytes, f.Length())));
}

void HostReplaceFile(const std::string& path, const std::string& bytes, bool flush) {
  struct stat st {};
  // A missing path is allowed and will be created. A link is refused because rename would replace
  // the link itself, not what it points to.
  if (lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) Fail(doserr::kPathFileAccess, path, "A link the program will not write through");
    if (S_ISDIR(st.st_mode)) Fail(doserr::kPathFileAccess, path, "A folder has this name");
    if (!S_ISREG(st.st_mode)) Fail(doserr::kPathFileAccess, path, "Not a regular file");
  }
  std::string dir = PathFolder(path);
  struct stat ds {};
  // The folder is checked first so a missing one reports kPathNotFound rather than a failed
  // temporary.
  if (stat(dir.c_str(), &ds) != 0 || !S_ISDIR(ds.st_mode)) Fail(doserr::kPathNotFound, path, "No such folder");
  ReplaceAt(path, bytes, path, flush);
}

void HostFlushFolder(const std::string& dir) {
  int fd = IoOpen(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) FailErrno(errno, dir);
  // One flush of the file system for every file written into the folder,
  // then the folder's own names.
  int r = IoSyncfs(fd);
  int e = errno;
  // The folder's own flush runs only once syncfs has succeeded, each keeping its errno; EINVAL is
  // passed over as in SyncFolderOf.
  if (r == 0) r = IoFsync(fd), e = errno;
  IoClose(fd);
  if (r != 0 && e != EINVAL) FailErrno(e, dir);
}

std::vector<std::string> HostOutputFolder(const std::string& dir) {
  struct stat st {};
  // A missing folder is made after its parents, going up until the parent is empty, itself or ".";
  // EEXIST is passed over, so a folder made by another copy meanwhile does.
  if (lstat(dir.c_str(), &st) != 0) {
    std::string parent = PathFolder(dir);
    if (!parent.empty() && parent != dir && parent != ".") HostOutputFolder(parent);
    if (IoMkdir(dir, 0755) != 0 && errno != EEXIST) FailErrno(errno, dir);
  } else if (S_ISLNK(st.st_mode)) {
    Fail(doserr::kPathFileAccess, dir, "A link the program will not write through");
  } else if (!S_ISDIR(st.st_mode)) {
    Fail(doserr::kPathFileAccess, dir, "Not a folder");
  }
  std::vector<std::string> names;
  // Every entry is listed, files and folders alike, sorted by byte order.
  for (const Entry& e : ListDir(dir, dir)) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

void HostDeleteFile(const std::string& path) {
  struct stat st {};
  // A missing file is not an error; only a regular file is unlinked.
  if (lstat(path.c_str(), &st) != 0) return;
  if (!S_ISREG(st.st_mode)) Fail(doserr::kPathFileAccess, path, "Not a regular file");
  if (IoUnlink(path) != 0) FailErrno(errno, path);
}

bool HostIsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool HostSameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  // stat follows links, so a link and its target are the same file, and a missing side gives
  // false.
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool HostStdoutIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool StartDirFileExists(const std::string& startDir, const std::string& file) {
  struct stat st {};
  // Uses lstat, so a dangling link counts as there.
  return lstat((startDir + "/" + file).c_str(), &st) == 0;
}

std::string StartDirReadFirstLine(const std::string& startDir, const std::string& file, size_t maxChars) {
  return FirstLineAt(startDir + "/" + file, file, maxChars);
}

void StartDirReplaceTextFile(const std::string& startDir, const std::string& file,
                             const std::vector<std::string>& lines) {
  // Replaced with the folder flushed, as ReplaceAt does by default.
  ReplaceAt(startDir + "/" + file, Lines(lines), file);
}
