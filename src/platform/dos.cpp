/*
 * Maps DOS-style names with drive letters onto host directories and carries out the program's file
 * work there, reporting every failure as a DosError with a DOS number and a cause. DosInit fills
 * the drive table from HITBOOK_DRIVE_ variables and the start directory; before it runs, only
 * drives given to DosMapDrive exist. Each Dos call splits its name with SplitName, finds the
 * directory with DirOf, and finds the entry without regard to case through HostPath. Record
 * updates and appends take an exclusive flock that is held until Close, and ask the question set
 * by DosSetRetryQuestion when another copy holds it. Whole-file replacement writes a unique
 * temporary and renames it into place, while the Host and StartDir calls bypass the drive table.
 */
#include "platform/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "text/text.h"

namespace {

// Stays "." until DosInit replaces it; the StartDir functions join file names to it.
std::string startDir = ".";
std::map<char, std::string> driveRoots;  // letter -> host directory
// Each drive's current directory below its root, written with backslashes; only DosInit sets one,
// and only for C:.
std::map<char, std::string> driveSubdirs;


// Several errno values collapse into one DOS number, and anything not listed becomes the general
// path/file access error.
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

// Causes the DOS numbers cannot tell apart, in the user's words.
std::string CauseOf(int e) {
  switch (e) {
    case ELOOP: return "A link the program will not write through";
    case EEXIST: return "Something else already has this name";
    case EISDIR: return "A folder has this name";
    default: return "";
  }
}

// Always throws; an empty cause makes DosError use the standard text for the code.
[[noreturn]] void Fail(int code, const std::string& name, const std::string& cause = "") {
  throw DosError(code, name, cause);
}
[[noreturn]] void FailErrno(int e, const std::string& name) { Fail(FromErrno(e), name, CauseOf(e)); }

struct Split {
  char drive;
  std::string file;
};

// A name without "X:" goes to drive C. Example: "a:TEAM.DAT" gives drive 'A' and file "TEAM.DAT";
// the letter is upper-cased but the file part is kept as typed. A bare "C:" leaves an empty file
// part and fails as a bad name.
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

// The root plus the drive's current subdirectory, with backslashes turned to slashes. Example:
// root "/data" with sub "LEAGUE\OLD" gives "/data/LEAGUE/OLD". An unmapped letter fails as device
// unavailable, and a path that is not an existing folder fails as disk not ready.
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

struct Entry {
  std::string name;
  bool regular;  // a regular file, or a link to one
};

// Lists every entry but "." and ".."; stat follows links, so a link to a regular file counts as
// regular. A folder that cannot be opened fails with its errno.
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

// Host path of a DOS name: an existing entry is found whatever its case.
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

// DOS wildcards, matched recursively. '*' tries matching nothing, then one more character; '?'
// needs exactly one character; letters compare in upper case. Example: "*.DAT" against "team.dat":
// '*' takes "team", then ".DAT" matches ".dat".
bool Match(const char* p, const char* s) {
  if (*p == 0) return *s == 0;
  if (*p == '*') return Match(p + 1, s) || (*s && Match(p, s + 1));
  if (*s == 0) return false;
  if (*p == '?' || UpperAscii(*p) == UpperAscii(*s)) return Match(p + 1, s + 1);
  return false;
}

// Empty until DosSetRetryQuestion; while empty, DosAskRetry answers no, so a locked file fails
// after the first round of tries.
std::function<bool(const std::string&)> retryQuestion;

// An open file. Opening never blocks (a pipe with no writer would wait for
// ever) and only a regular file is kept open; writes never follow a link
// and a new file is only ever created new.
class Fd {
 public:
  enum Mode { kRead, kWrite, kCreate };
  Fd(const std::string& path, Mode mode, const std::string& name) : name_(name) {
    // O_NONBLOCK covers only the open itself; it is cleared below, after the type check, so reads
    // and writes block normally.
    int flags = O_CLOEXEC | O_NONBLOCK;
    if (mode == kRead) flags |= O_RDONLY;
    // O_NOFOLLOW makes opening for writing fail when the name is a symbolic link; CauseOf words
    // that ELOOP as a link the program will not write through.
    if (mode == kWrite) flags |= O_RDWR | O_NOFOLLOW;
    if (mode == kCreate) flags |= O_RDWR | O_NOFOLLOW | O_CREAT | O_EXCL;
    fd_ = open(path.c_str(), flags, 0644);
    if (fd_ < 0) FailErrno(errno, name);
    struct stat st {};
    if (fstat(fd_, &st) != 0) FailErrno(errno, name);
    if (!S_ISREG(st.st_mode)) {
      // A throwing constructor runs no destructor, so the descriptor has to be closed here.
      close(fd_);
      fd_ = -1;
      Fail(doserr::kPathFileAccess, name, S_ISDIR(st.st_mode) ? "A folder has this name" : "Not a regular file");
    }
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  }
  // An existing file for writing, or a new one where there is none.
  static Fd ForWriting(const std::string& path, const std::string& name) {
    struct stat st {};
    return Fd(path, lstat(path.c_str(), &st) == 0 ? kWrite : kCreate, name);
  }
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  // The moved-from Fd keeps -1, so only one object closes the descriptor.
  Fd(Fd&& other) noexcept : fd_(other.fd_), name_(std::move(other.name_)) { other.fd_ = -1; }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  long Length() const {
    struct stat st {};
    if (fstat(fd_, &st) != 0) FailErrno(errno, name_);
    return static_cast<long>(st.st_size);
  }
  // Up to `size` bytes from `offset`; fewer at the end of the file.
  std::string ReadAt(long offset, size_t size) const {
    std::string buf(size, '\0');
    size_t done = 0;
    while (done < size) {
      ssize_t n = pread(fd_, buf.data() + done, size - done, offset + static_cast<long>(done));
      if (n < 0) {
        if (errno == EINTR) continue;
        FailErrno(errno, name_);
      }
      if (n == 0) break;
      done += static_cast<size_t>(n);
    }
    buf.resize(done);
    return buf;
  }
  // Writing past the end extends the file, and any gap reads back as zero bytes.
  void WriteAt(const std::string& data, long offset) const {
    size_t done = 0;
    while (done < data.size()) {
      ssize_t n = pwrite(fd_, data.data() + done, data.size() - done, offset + static_cast<long>(done));
      if (n < 0) {
        if (errno == EINTR) continue;
        FailErrno(errno, name_);
      }
      done += static_cast<size_t>(n);
    }
  }
  // Waits a little for another copy's lock, then asks whether to go on waiting.
  void Lock() const {
    for (;;) {
      for (int tries = 0; tries < 20; ++tries) {
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        if (errno != EWOULDBLOCK && errno != EINTR) FailErrno(errno, name_);
        usleep(50000);
      }
      if (!DosAskRetry("League in use by another copy. Try Again? (Y/N)")) throw DosBusy(name_);
    }
  }
  // fd_ is cleared before the result is checked, so the destructor never closes twice; a failed
  // close is still reported, since write errors can surface there.
  void Close() {
    int r = close(fd_);
    fd_ = -1;
    if (r != 0) FailErrno(errno, name_);
  }

 private:
  int fd_ = -1;
  std::string name_;
};

// Writes `bytes` to a new file beside `path` and renames it over `path`. The
// temporary's name is unique, so two copies saving at once both succeed.
void ReplaceAt(const std::string& path, const std::string& bytes, const std::string& name) {
  std::string tmpl = path + ".XXXXXX";
  int fd = mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) FailErrno(errno, name);
  std::string tmp = tmpl;
  try {
    struct stat st {};
    mode_t mode = 0644;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 0777;
    fchmod(fd, mode);
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) FailErrno(errno, name);
      done += static_cast<size_t>(n);
    }
    if (fsync(fd) != 0) FailErrno(errno, name);
    int r = close(fd);
    fd = -1;
    if (r != 0) FailErrno(errno, name);
    if (rename(tmp.c_str(), path.c_str()) != 0) FailErrno(errno, name);
  } catch (...) {
    if (fd >= 0) close(fd);
    unlink(tmp.c_str());
    throw;
  }
}

// maxChars + 1 bytes are read so a line end just after a full field is still found. Example,
// maxChars 5: "ABCDE\r\n" reads "ABCDE\r" and gives "ABCDE"; "ABCDEFG" reads "ABCDEF", finds no
// end and is cut to "ABCDE". An empty file fails as input past end.
std::string FirstLineAt(const std::string& path, const std::string& name, size_t maxChars) {
  Fd f(path, Fd::kRead, name);
  // A line ends at CR or LF; one longer than the field is cut.
  std::string head = f.ReadAt(0, maxChars + 1);
  if (head.empty()) Fail(doserr::kInputPastEnd, name);
  size_t end = head.find_first_of("\r\n");
  if (end == std::string::npos) end = std::min(head.size(), maxChars);
  return head.substr(0, end);
}

// Every line ends with CR LF, the last included.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (auto& l : lines) text += l + "\r\n";
  return text;
}

}  // namespace

// Example: code 53 with file "X.DAT" and no cause gives the message "File not found: X.DAT".
DosError::DosError(int c, std::string f, std::string why)
    : code(c), file(std::move(f)), cause(why.empty() ? DosErrorText(c) : std::move(why)) {
  message = cause + (file.empty() ? "" : ": " + file);
}

// A permission-denied error with its own cause, thrown when the user gives up waiting for a lock.
DosBusy::DosBusy(std::string f) : DosError(doserr::kPermissionDenied, std::move(f), "In use by another copy") {}

// Codes not listed come back as "DOS error " and the number.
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

// Resets both tables, so mappings from earlier DosMapDrive calls are lost. Each HITBOOK_DRIVE_A to
// HITBOOK_DRIVE_Z that is set and not empty maps its letter, and C falls back to the start
// directory.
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
  // Both paths are resolved so links and relative names compare alike, and the '/' test stops
  // "/data/lg" counting as inside "/data/l". Example: root /data, start /data/league/old gives C:
  // the subdirectory "league\old". If either path fails to resolve, or they are equal, there is
  // none.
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

// Upper-cases the letter and leaves the drive's subdirectory as it was.
void DosMapDrive(char letter, const std::string& dir) { driveRoots[UpperAscii(letter)] = dir; }
// Always 3, in DOS's 1-based drive numbering (A = 1): drive C, which SplitName assumes.
int DosCurrentDriveNumber() { return 3; }
std::string DosCurrentSubdir(char drive) { return driveSubdirs[UpperAscii(drive)]; }
std::string DosStartDir() { return startDir; }

void DosSetRetryQuestion(std::function<bool(const std::string&)> ask) { retryQuestion = std::move(ask); }
bool DosAskRetry(const std::string& question) { return retryQuestion && retryQuestion(question); }

// Gives host spellings, without the drive, of regular files (links to them included) in readdir
// order. Wildcards pass SplitName because it rejects only separators, ".", ".." and NUL.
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

// True when any entry of any kind has a name before its first dot equal to base, ignoring case.
// Example: for "TEAM", "team.dat", "Team" and "TEAM.BAK" count and "TEAMS.DAT" does not. A base
// that contains a dot matches nothing.
bool DosNameTaken(const std::string& base) {
  Split s = SplitName(base);
  for (auto& e : ListDir(DirOf(s.drive, base), base)) {
    size_t dot = e.name.find('.');
    if (SameIgnoringCase(e.name.substr(0, dot), s.file)) return true;
  }
  return false;
}

// Counts regular files whose whole name equals this one ignoring case: 0 when none, 2 or more when
// names differ only in case and HostPath's pick depends on which one readdir gives first.
int DosCaseTwins(const std::string& name) {
  Split s = SplitName(name);
  int n = 0;
  for (auto& e : ListDir(DirOf(s.drive, name), name))
    if (e.regular && SameIgnoringCase(e.name, s.file)) ++n;
  return n;
}

// Follows links, and is false for a folder or a missing name; a bad name or an unmapped drive
// still throws from HostPath.
bool DosFileExists(const std::string& name) {
  struct stat st {};
  return stat(HostPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

long DosEnsureFile(const std::string& name) {
  // Reading must not need write access: a league on a read-only disk still loads.
  std::string path = HostPath(name);
  struct stat st {};
  // Any existing entry returns its lstat size without being opened; only a missing name is
  // created, empty and exclusively.
  if (lstat(path.c_str(), &st) == 0) return static_cast<long>(st.st_size);
  Fd f(path, Fd::kCreate, name);
  return f.Length();
}

std::string DosReadFile(const std::string& name, long maxBytes) {
  Fd f(HostPath(name), Fd::kRead, name);
  return f.ReadAt(0, static_cast<size_t>(std::min(maxBytes, f.Length())));
}

// Records are numbered from 1 and sit at (recNo - 1) * recLen: with recLen 128, record 3 is bytes
// 256 to 383. No lock is taken for reading.
std::string DosReadRecord(const std::string& name, int recLen, long recNo) {
  Fd f(HostPath(name), Fd::kRead, name);
  std::string rec = f.ReadAt((recNo - 1) * recLen, static_cast<size_t>(recLen));
  rec.resize(static_cast<size_t>(recLen), '\0');  // past the end a record reads as zero bytes
  return rec;
}

// Read, change and write all happen under the lock. change sees the record padded to recLen, with
// whole false when the file ended before the record was complete. Returning false writes nothing,
// and the destructor releases the lock.
bool DosUpdateRecord(const std::string& name, int recLen, long recNo,
                     const std::function<bool(std::string& record, bool whole)>& change) {
  Fd f(HostPath(name), Fd::kWrite, name);
  f.Lock();
  std::string rec = f.ReadAt((recNo - 1) * recLen, static_cast<size_t>(recLen));
  bool whole = rec.size() == static_cast<size_t>(recLen);
  rec.resize(static_cast<size_t>(recLen), '\0');
  if (!change(rec, whole)) return false;
  // change may have resized the record, so it is cut or padded back to recLen before writing.
  rec.resize(static_cast<size_t>(recLen), '\0');
  f.WriteAt(rec, (recNo - 1) * recLen);
  f.Close();  // releases the lock
  return true;
}

// Like DosUpdateRecord, but for several records under one lock; whole is true only if every record
// was complete. Records are written in list order, so a repeated number keeps the later entry's
// bytes.
bool DosUpdateRecords(const std::string& name, int recLen, const std::vector<long>& recNos,
                      const std::function<bool(std::vector<std::string>& records, bool whole)>& change,
                      const std::function<bool(const std::string& existing)>& fits) {
  Fd f(HostPath(name), Fd::kWrite, name);
  f.Lock();
  // fits may be empty here. It sees at most 1000 records plus one byte: with recLen 128, that is
  // 128001 bytes, so it can tell exactly 1000 records from more.
  if (fits && !fits(f.ReadAt(0, static_cast<size_t>(std::min(f.Length(), 1000L * recLen + 1))))) return false;
  std::vector<std::string> recs;
  bool whole = true;
  for (long recNo : recNos) {
    std::string rec = f.ReadAt((recNo - 1) * recLen, static_cast<size_t>(recLen));
    whole = whole && rec.size() == static_cast<size_t>(recLen);
    rec.resize(static_cast<size_t>(recLen), '\0');
    recs.push_back(rec);
  }
  if (!change(recs, whole)) return false;
  for (size_t i = 0; i < recNos.size(); ++i) {
    recs[i].resize(static_cast<size_t>(recLen), '\0');
    f.WriteAt(recs[i], (recNos[i] - 1) * recLen);
  }
  f.Close();  // releases the lock
  return true;
}

// Creates the file if it is missing and returns the number of the first new record, or 0 when fits
// refuses. fits is called without a check, so it must be given; beforeWrite is optional.
long DosAppendRecords(const std::string& name, int recLen, const std::vector<std::string>& records,
                      const std::function<bool(const std::string& existing)>& fits,
                      const std::function<void(long firstNumber)>& beforeWrite) {
  Fd f = Fd::ForWriting(HostPath(name), name);
  f.Lock();
  // What `fits` is shown is bounded; the new records go after the whole file.
  long length = f.Length();
  std::string existing = f.ReadAt(0, static_cast<size_t>(std::min(length, 1000L * recLen + 1)));
  if (!fits(existing)) return 0;
  // The record count is rounded to the nearest whole. Example, recLen 100: length 250 gives 3, so
  // writing starts at 300 and returns 4; length 240 gives 2, so writing starts at 200, over the
  // 40-byte tail.
  long n = std::lround(static_cast<double>(length) / recLen);
  if (beforeWrite) beforeWrite(n + 1);
  std::string all;
  for (auto rec : records) {
    rec.resize(static_cast<size_t>(recLen), '\0');
    all += rec;
  }
  f.WriteAt(all, n * recLen);
  f.Close();  // releases the lock
  return n + 1;
}

// Takes no lock. It reads up to the last 64 KiB to find the last complete line and hands it to
// compose, then appends the result with a newline and syncs it to disk.
void DosAppendLine(const std::string& name, const std::function<std::string(const std::string& lastLine)>& compose) {
  Fd f = Fd::ForWriting(HostPath(name), name);
  long length = f.Length();
  constexpr long kTail = 65536;
  long from = std::max(0L, length - kTail);
  std::string tail = f.ReadAt(from, static_cast<size_t>(length - from));
  std::string prefix;
  if (!tail.empty() && tail.back() != '\n') prefix = "\n";  // a torn line stays apart
  // Example: the tail "a\nb\nc" keeps "a\nb" and gives last "b"; "a\nb\n" also gives "b". When the
  // window starts mid-file and holds no earlier newline, last is "", because that line's start was
  // not read.
  std::string complete = tail.substr(0, tail.rfind('\n') == std::string::npos ? 0 : tail.rfind('\n'));
  size_t start = complete.rfind('\n');
  std::string last = start == std::string::npos ? (from == 0 ? complete : "") : complete.substr(start + 1);
  f.WriteAt(prefix + compose(last) + "\n", length);
  if (fsync(f.get()) != 0) FailErrno(errno, name);
  f.Close();
}

// A missing name gives "" instead of an error; an entry that exists but is not a regular file
// still fails through Fd.
std::string DosReadTextIfAny(const std::string& name, long maxBytes) {
  std::string path = HostPath(name);
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return "";
  Fd f(path, Fd::kRead, name);
  return f.ReadAt(0, static_cast<size_t>(std::min(maxBytes, f.Length())));
}

// Takes a host path and never overwrites: when "out/report.txt" exists it tries
// "out/report-2.txt", then "-3" and so on, and returns the name used. A dot in a folder name is
// ignored, so "dir.v/file" becomes "dir.v/file-2". O_EXCL also skips a name held by a link. A
// failed write removes the partly written file.
std::string DosWriteNewFile(const std::string& path, const std::string& bytes) {
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) dot = path.size();
  for (int k = 1;; ++k) {
    std::string candidate = k == 1 ? path : path.substr(0, dot) + "-" + std::to_string(k) + path.substr(dot);
    int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) FailErrno(errno, candidate);
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        int e = errno;
        close(fd);
        unlink(candidate.c_str());
        FailErrno(e, candidate);
      }
      done += static_cast<size_t>(w);
    }
    if (close(fd) != 0) FailErrno(errno, candidate);
    return candidate;
  }
}

std::string DosReadFirstLine(const std::string& name, size_t maxChars) {
  return FirstLineAt(HostPath(name), name, maxChars);
}

// Takes no record lock; through ReplaceAt, readers see the old or the new content whole.
void DosReplaceFile(const std::string& name, const std::string& bytes) { ReplaceAt(HostPath(name), bytes, name); }

void DosReplaceTextFile(const std::string& name, const std::vector<std::string>& lines) {
  DosReplaceFile(name, Lines(lines));
}

// Found through HostPath, so case is ignored; unlinking a link removes only the link.
void DosDeleteFile(const std::string& name) {
  if (unlink(HostPath(name).c_str()) != 0) FailErrno(errno, name);
}

// The path is used as given: no drive mapping and no search by case.
std::string HostReadFile(const std::string& path, long maxBytes) {
  Fd f(path, Fd::kRead, path);
  return f.ReadAt(0, static_cast<size_t>(std::min(maxBytes, f.Length())));
}

void HostWriteFile(const std::string& path, const std::string& bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // A missing folder along the path is reported as path not found, not file not found.
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) Fail(doserr::kPathNotFound, path, "No such folder");
  if (fd < 0) FailErrno(errno, path);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int e = errno;
      close(fd);
      FailErrno(e, path);
    }
    done += static_cast<size_t>(n);
  }
  if (close(fd) != 0) FailErrno(errno, path);
}

// lstat counts any entry, even a folder or a link to nothing.
bool StartDirFileExists(const std::string& file) {
  struct stat st {};
  return lstat((startDir + "/" + file).c_str(), &st) == 0;
}

std::string StartDirReadFirstLine(const std::string& file, size_t maxChars) {
  return FirstLineAt(startDir + "/" + file, file, maxChars);
}

void StartDirReplaceTextFile(const std::string& file, const std::vector<std::string>& lines) {
  ReplaceAt(startDir + "/" + file, Lines(lines), file);
}
