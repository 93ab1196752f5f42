#include "platform/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

namespace {

std::string startDir = ".";
std::map<char, std::string> driveRoots;  // letter -> host directory
std::map<char, std::string> driveSubdirs;

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  return true;
}

int FromErrno(int e) {
  switch (e) {
    case ENOENT: return doserr::kFileNotFound;
    case ENOTDIR: return doserr::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return doserr::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return doserr::kDiskFull;
    case EIO: return doserr::kDeviceIo;
    case ENAMETOOLONG: return doserr::kBadFileName;
    default: return doserr::kPathFileAccess;
  }
}

[[noreturn]] void Fail(int code, const std::string& name) { throw DosError(code, name); }

struct Split {
  char drive;
  std::string file;
};

Split SplitName(const std::string& name) {
  Split s{'C', name};
  if (name.size() >= 2 && name[1] == ':') {
    s.drive = UpperChar(name[0]);
    s.file = name.substr(2);
  }
  // Only plain names in the drive's current directory: no path can be smuggled in.
  if (s.file.find('/') != std::string::npos || s.file.find('\\') != std::string::npos ||
      s.file == "." || s.file == ".." || s.file.find('\0') != std::string::npos)
    Fail(doserr::kBadFileName, name);
  return s;
}

std::string DirOf(char drive, const std::string& dosName) {
  auto it = driveRoots.find(drive);
  if (it == driveRoots.end()) Fail(doserr::kDeviceUnavailable, dosName);
  std::string dir = it->second;
  std::string sub = driveSubdirs[drive];
  for (auto& c : sub)
    if (c == '\\') c = '/';
  if (!sub.empty()) dir += "/" + sub;
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) Fail(doserr::kDiskNotReady, dosName);
  return dir;
}

std::vector<std::string> ListDir(const std::string& dir, const std::string& dosName) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (!d) Fail(FromErrno(errno), dosName);
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    struct stat st {};
    if (stat((dir + "/" + n).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(n);
  }
  closedir(d);
  return names;
}

// Host path of a DOS name: an existing file is found whatever its case.
std::string HostPath(const std::string& name) {
  Split s = SplitName(name);
  std::string dir = DirOf(s.drive, name);
  std::string exact = dir + "/" + s.file;
  if (access(exact.c_str(), F_OK) == 0) return exact;
  for (auto& n : ListDir(dir, name))
    if (SameName(n, s.file)) return dir + "/" + n;
  return exact;
}

bool Match(const char* p, const char* s) {
  if (*p == 0) return *s == 0;
  if (*p == '*') return Match(p + 1, s) || (*s && Match(p, s + 1));
  if (*s == 0) return false;
  if (*p == '?' || UpperChar(*p) == UpperChar(*s)) return Match(p + 1, s + 1);
  return false;
}

class Fd {
 public:
  Fd(const std::string& path, int flags, const std::string& name) : name_(name) {
    fd_ = open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd_ < 0) Fail(FromErrno(errno), name);
  }
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  long Length() const {
    struct stat st {};
    if (fstat(fd_, &st) != 0) Fail(FromErrno(errno), name_);
    return static_cast<long>(st.st_size);
  }
  void WriteAt(const std::string& data, long offset) const {
    size_t done = 0;
    while (done < data.size()) {
      ssize_t n = pwrite(fd_, data.data() + done, data.size() - done, offset + static_cast<long>(done));
      if (n < 0) {
        if (errno == EINTR) continue;
        Fail(FromErrno(errno), name_);
      }
      done += static_cast<size_t>(n);
    }
  }
  void Close() {
    int r = close(fd_);
    fd_ = -1;
    if (r != 0) Fail(FromErrno(errno), name_);
  }

 private:
  int fd_ = -1;
  std::string name_;
};

}  // namespace

DosError::DosError(int c, std::string f, std::string why)
    : code(c), file(std::move(f)), cause(why.empty() ? DosErrorText(c) : std::move(why)) {
  message = cause + (file.empty() ? "" : ": " + file);
}

std::string DosErrorText(int code) {
  switch (code) {
    case 25: return "Device fault";
    case 27: return "Out of paper";
    case 53: return "File not found";
    case 57: return "Device I/O error";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 64: return "Bad file name";
    case 68: return "Device unavailable";
    case 70: return "Permission denied";
    case 71: return "Disk not ready";
    case 72: return "Disk-media error";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    default: return "DOS error " + std::to_string(code);
  }
}

void DosInit(const std::string& start) {
  startDir = start;
  driveRoots.clear();
  driveSubdirs.clear();
  for (char l = 'A'; l <= 'Z'; ++l) {
    std::string var = std::string("HITBOOK_DRIVE_") + l;
    if (const char* v = std::getenv(var.c_str()); v && *v) driveRoots[l] = v;
  }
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

void DosMapDrive(char letter, const std::string& dir) { driveRoots[UpperChar(letter)] = dir; }
int DosCurrentDriveNumber() { return 3; }
std::string DosCurrentSubdir(char drive) { return driveSubdirs[UpperChar(drive)]; }
std::string DosStartDir() { return startDir; }

std::vector<std::string> DosFind(const std::string& pattern) {
  Split s = SplitName(pattern);
  std::string dir = DirOf(s.drive, pattern);
  std::string pat = s.file;
  std::vector<std::string> found;
  for (auto& n : ListDir(dir, pattern)) {
    bool ok = Match(pat.c_str(), n.c_str());
    // "NAME.*" also finds a bare NAME, as DOS does.
    if (!ok && pat.size() > 2 && pat.compare(pat.size() - 2, 2, ".*") == 0 &&
        n.find('.') == std::string::npos)
      ok = Match(pat.substr(0, pat.size() - 2).c_str(), n.c_str());
    if (ok) found.push_back(n);
  }
  return found;
}

bool DosFileExists(const std::string& name) {
  struct stat st {};
  return stat(HostPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

long DosFileLength(const std::string& name) {
  Fd f(HostPath(name), O_RDONLY, name);
  return f.Length();
}

long DosEnsureFile(const std::string& name) {
  // Reading must not need write access: a league on a read-only disk still loads.
  std::string path = HostPath(name);
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return static_cast<long>(st.st_size);
  Fd f(path, O_RDWR | O_CREAT, name);
  return f.Length();
}

std::string DosReadFile(const std::string& name) {
  Fd f(HostPath(name), O_RDONLY, name);
  std::string data;
  char buf[65536];
  for (;;) {
    ssize_t n = read(f.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(FromErrno(errno), name);
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
  }
  return data;
}

std::string DosReadRecord(const std::string& name, int recLen, long recNo) {
  Fd f(HostPath(name), O_RDONLY, name);
  std::string buf(static_cast<size_t>(recLen), '\0');
  long offset = (recNo - 1) * recLen;
  size_t done = 0;
  while (done < buf.size()) {
    ssize_t n = pread(f.get(), buf.data() + done, buf.size() - done, offset + static_cast<long>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(FromErrno(errno), name);
    }
    if (n == 0) break;  // past the end the record reads as zero bytes
    done += static_cast<size_t>(n);
  }
  return buf;
}

void DosWriteRecord(const std::string& name, int recLen, long recNo, const std::string& data) {
  Fd f(HostPath(name), O_RDWR | O_CREAT, name);
  std::string rec = data;
  rec.resize(static_cast<size_t>(recLen), '\0');
  f.WriteAt(rec, (recNo - 1) * recLen);
  f.Close();
}

long DosAppendRecord(const std::string& name, int recLen, const std::string& data, long maxRecord) {
  Fd f(HostPath(name), O_RDWR | O_CREAT, name);
  while (flock(f.get(), LOCK_EX) != 0) {
    if (errno != EINTR) Fail(FromErrno(errno), name);
  }
  long n = std::lround(static_cast<double>(f.Length()) / recLen);
  if (n + 1 > maxRecord) return 0;
  std::string rec = data;
  rec.resize(static_cast<size_t>(recLen), '\0');
  f.WriteAt(rec, n * recLen);
  f.Close();  // releases the lock
  return n + 1;
}

std::string DosReadFirstLine(const std::string& name) {
  Fd f(HostPath(name), O_RDONLY, name);
  std::string line;
  char buf[512];
  bool any = false;
  for (;;) {
    ssize_t n = read(f.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(FromErrno(errno), name);
    }
    if (n == 0) break;
    any = true;
    std::string_view chunk(buf, static_cast<size_t>(n));
    auto end = chunk.find_first_of("\r\n");
    if (end != std::string_view::npos) {
      line.append(chunk.substr(0, end));
      return line;
    }
    line.append(chunk);
    if (line.size() > 65536) break;  // a "line" this long is not one; take what came
  }
  if (!any) Fail(doserr::kInputPastEnd, name);
  return line;
}

void DosReplaceTextFile(const std::string& name, const std::vector<std::string>& lines) {
  std::string path = HostPath(name);
  std::string tmp = path + ".new~";
  std::string text;
  for (auto& l : lines) text += l + "\r\n";
  {
    Fd f(tmp, O_WRONLY | O_CREAT | O_TRUNC, name);
    try {
      f.WriteAt(text, 0);
      if (fsync(f.get()) != 0) Fail(FromErrno(errno), name);
      f.Close();
    } catch (...) {
      unlink(tmp.c_str());
      throw;
    }
  }
  if (rename(tmp.c_str(), path.c_str()) != 0) {
    int e = errno;
    unlink(tmp.c_str());
    Fail(FromErrno(e), name);
  }
}

void DosDeleteFile(const std::string& name) {
  if (unlink(HostPath(name).c_str()) != 0) Fail(FromErrno(errno), name);
}
