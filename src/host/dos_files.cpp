#include "host/dos.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>

#include "host/dos_host.h"
#include "host/io_calls.h"
#include "text/text.h"

using namespace doshost;

namespace {

// Files this process holds exclusively: a read of one under its shared lock
// runs straight away, as the holder's own read (a second lock would wait on
// the first for ever).
std::set<std::string> heldExclusive;

void SyncFolderOf(const std::string& path, const std::string& name);

// An open file. Opening never blocks (a pipe with no writer would wait for
// ever) and only a regular file is kept open; writes never follow a link
// and a new file is only ever created new.
class Fd {
 public:
  enum Mode { kRead, kWrite, kCreate };
  Fd(const std::string& path, Mode mode, const std::string& name) : name_(name), path_(path) { Open(mode); }
  void Open(Mode mode) {
    const std::string& path = path_;
    const std::string& name = name_;
    mode_ = mode == kCreate ? kWrite : mode;  // opened again, it is there
    int flags = O_CLOEXEC | O_NONBLOCK;
    if (mode == kRead) flags |= O_RDONLY;
    if (mode == kWrite) flags |= O_RDWR | O_NOFOLLOW;
    if (mode == kCreate) flags |= O_RDWR | O_NOFOLLOW | O_CREAT | O_EXCL;
    fd_ = IoOpen(path, flags, 0644);
    if (fd_ < 0) FailErrno(errno, name);
    if (mode == kCreate) SyncFolderOf(path, name);  // the new name lasts a power cut
    struct stat st {};
    if (fstat(fd_, &st) != 0) FailErrno(errno, name);
    if (!S_ISREG(st.st_mode)) {
      IoClose(fd_);
      fd_ = -1;
      Fail(doserr::kPathFileAccess, name, S_ISDIR(st.st_mode) ? "A folder has this name" : "Not a regular file");
    }
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  }
  // An existing file for writing, or a new one where there is none.
  static Fd ForWriting(const std::string& path, const std::string& name) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
      try {
        return Fd(path, kCreate, name);
      } catch (const DosError&) {
        if (lstat(path.c_str(), &st) != 0) throw;  // another copy made it meanwhile: open that
      }
    }
    return Fd(path, kWrite, name);
  }
  ~Fd() {
    Release();
    if (fd_ >= 0) IoClose(fd_);
  }
  Fd(Fd&& other) noexcept
      : mode_(other.mode_), fd_(other.fd_), name_(std::move(other.name_)), path_(std::move(other.path_)), held_(other.held_) {
    other.fd_ = -1;
    other.held_ = false;
  }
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
      ssize_t n = IoPread(fd_, buf.data() + done, size - done, offset + static_cast<long>(done));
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
  void WriteAt(const std::string& data, long offset) const {
    size_t done = 0;
    while (done < data.size()) {
      ssize_t n = IoPwrite(fd_, data.data() + done, data.size() - done, offset + static_cast<long>(done));
      if (n < 0) {
        if (errno == EINTR) continue;
        FailErrno(errno, name_);
      }
      done += static_cast<size_t>(n);
    }
  }
  void Sync() const {
    if (IoFsync(fd_) != 0) FailErrno(errno, name_);
  }
  void Truncate(long length) const {
    if (IoFtruncate(fd_, length) != 0) FailErrno(errno, name_);
  }
  // Waits a little for another copy's lock, then asks whether to go on waiting.
  // An exclusive lock marks the file held by this process.
  void Lock(const RetryQuestion& ask, bool shared = false) {
    for (;;) {
      for (int tries = 0; tries < 20; ++tries) {
        if (flock(fd_, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) {
          if (Replaced()) {
            // Another copy put a new file in its place while we waited: that
            // one is the file now, and its lock the one to take.
            IoClose(fd_);
            fd_ = -1;
            Open(mode_);
            tries = -1;
            continue;
          }
          if (!shared) held_ = heldExclusive.insert(path_).second;
          return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) FailErrno(errno, name_);
        usleep(50000);
      }
      if (!(ask && ask("League in use by another copy. Try Again? (Y/N)"))) throw DosBusy(name_);
    }
  }
  // Once the file is flushed its bytes are on the disk, whatever closing
  // says: only the lock and the descriptor go.
  void CloseFlushed() {
    Release();
    IoClose(fd_);
    fd_ = -1;
  }
  void Close() {
    Release();
    int r = IoClose(fd_);
    fd_ = -1;
    if (r != 0) FailErrno(errno, name_);
  }

 private:
  void Release() {
    if (held_) heldExclusive.erase(path_);
    held_ = false;
  }
  bool Replaced() const {
    struct stat open {}, named {};
    if (fstat(fd_, &open) != 0) return false;
    return lstat(path_.c_str(), &named) != 0 || open.st_ino != named.st_ino || open.st_dev != named.st_dev;
  }
  Mode mode_ = kRead;
  int fd_ = -1;
  std::string name_;
  std::string path_;
  bool held_ = false;  // this Fd marked its file held
};

// Writes `bytes` to a new file beside `path` and renames it over `path`. The
// temporary's name is unique, so two copies saving at once both succeed.
// A rename or a new file lasts a power cut only once its folder is flushed.
void SyncFolderOf(const std::string& path, const std::string& name) {
  std::string dir = PathFolder(path);
  int fd = IoOpen(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) FailErrno(errno, name);
  int r = IoFsync(fd);
  int e = errno;
  IoClose(fd);
  if (r != 0 && e != EINVAL) FailErrno(e, name);  // some file systems cannot flush a folder
}

// All the bytes to an open file, however many writes it takes.
void WriteAll(int fd, const std::string& bytes, const std::string& name) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = IoWrite(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailErrno(errno, name);
    done += static_cast<size_t>(n);
  }
}

void ReplaceAt(const std::string& path, const std::string& bytes, const std::string& name, bool flush = true) {
  std::string tmpl = path + ".XXXXXX";
  int fd = IoMkstemp(tmpl, O_CLOEXEC);
  if (fd < 0) FailErrno(errno, name);
  std::string tmp = tmpl;
  try {
    struct stat st {};
    mode_t mode = 0644;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 0777;
    fchmod(fd, mode);
    WriteAll(fd, bytes, name);
    if (flush && IoFsync(fd) != 0) FailErrno(errno, name);
    int r = IoClose(fd);
    fd = -1;
    if (r != 0) FailErrno(errno, name);
    if (IoRename(tmp, path) != 0) FailErrno(errno, name);
    if (flush) SyncFolderOf(path, name);
  } catch (...) {
    if (fd >= 0) IoClose(fd);
    IoUnlink(tmp);
    throw;
  }
}

std::string FirstLineAt(const std::string& path, const std::string& name, size_t maxChars) {
  Fd f(path, Fd::kRead, name);
  // A line ends at CR or LF; one longer than the field is cut.
  std::string head = f.ReadAt(0, maxChars + 1);
  if (head.empty()) Fail(doserr::kInputPastEnd, name);
  size_t end = head.find_first_of("\r\n");
  if (end == std::string::npos) end = std::min(head.size(), maxChars);
  return head.substr(0, end);
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (auto& l : lines) text += l + "\r\n";
  return text;
}

}  // namespace

bool DosEntryExists(const std::string& name) {
  struct stat st {};
  return lstat(HostPath(name).c_str(), &st) == 0;
}

bool DosFileExists(const std::string& name) {
  struct stat st {};
  return stat(HostPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

long DosEnsureFile(const std::string& name) {
  // Reading must not need write access: a league on a read-only disk still loads.
  std::string path = HostPath(name);
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) return static_cast<long>(st.st_size);
  Fd f(path, Fd::kCreate, name);
  return f.Length();
}

std::string DosReadFile(const std::string& name, long maxBytes) {
  Fd f(HostPath(name), Fd::kRead, name);
  return f.ReadAt(0, static_cast<size_t>(std::min(maxBytes, f.Length())));
}

std::string DosReadRecord(const std::string& name, int recLen, long recNo) {
  Fd f(HostPath(name), Fd::kRead, name);
  std::string rec = f.ReadAt((recNo - 1) * recLen, static_cast<size_t>(recLen));
  rec.resize(static_cast<size_t>(recLen), '\0');  // past the end a record reads as zero bytes
  return rec;
}


bool DosWriteRecords(const std::string& name, const RetryQuestion& ask, int recLen, long maxRecords,
                     const std::function<std::optional<RecordWrites>(const std::string& existing)>& plan,
                     const std::function<void()>& undoOnFailure) {
  Fd f = Fd::ForWriting(HostPath(name), name);
  f.Lock(ask);
  const long length = f.Length();
  std::optional<RecordWrites> writes =
      plan(f.ReadAt(0, static_cast<size_t>(std::min(length, maxRecords * recLen + 1))));
  if (!writes) return false;
  std::map<long, std::string> old;
  try {
    for (auto& [recNo, rec] : *writes) {
      if (recNo < 1) throw DosError(doserr::kBadFileName, name, "record " + std::to_string(recNo));
      std::string was = f.ReadAt((recNo - 1) * recLen, static_cast<size_t>(recLen));
      old[recNo] = was;
      rec.resize(static_cast<size_t>(recLen), '\0');
      f.WriteAt(rec, (recNo - 1) * recLen);
    }
    f.Sync();
  } catch (const DosError&) {
    // All or none: each record touched goes back (a full disk may have taken
    // part of one), then the file's length, as far as the disk lets them.
    for (const auto& [recNo, was] : old) {
      try {
        if ((recNo - 1) * recLen < length) f.WriteAt(was, (recNo - 1) * recLen);
      } catch (const DosError&) {
      }
    }
    try {
      if (f.Length() != length) f.Truncate(length);
    } catch (const DosError&) {
    }
    if (undoOnFailure) undoOnFailure();
    throw;
  }
  f.CloseFlushed();  // releases the lock
  return true;
}

AppendMark DosAppendLines(const std::string& name, const std::function<std::string(const std::string& tail)>& compose) {
  Fd f = Fd::ForWriting(HostPath(name), name);
  long length = f.Length();
  constexpr long kTail = 65536;
  long from = std::max(0L, length - kTail);
  std::string tail = f.ReadAt(from, static_cast<size_t>(length - from));
  AppendMark mark;
  mark.at = length;
  std::string opening;
  if (!tail.empty() && tail.back() != '\n') {
    size_t lf = tail.rfind('\n');
    if (lf == std::string::npos && from > 0) {
      opening = "\n";  // a torn line longer than any line is kept, closed, as the damage it is
    } else {
      // A torn last line was never an entry: the new lines take its place.
      mark.at = from + static_cast<long>(lf == std::string::npos ? 0 : lf + 1);
      mark.torn = tail.substr(static_cast<size_t>(mark.at - from));
    }
  }
  std::string complete = opening.empty() ? tail.substr(0, static_cast<size_t>(mark.at - from)) : "";
  std::string lines = opening + compose(complete);
  try {
    f.WriteAt(lines, mark.at);
    if (!mark.torn.empty() && mark.torn.size() > lines.size()) f.Truncate(mark.at + static_cast<long>(lines.size()));
    f.Sync();
  } catch (const DosError&) {
    try {
      DosCutBack(name, mark);
    } catch (const DosError&) {
    }
    throw;
  }
  f.CloseFlushed();
  return mark;
}

void DosCutBack(const std::string& name, const AppendMark& mark) {
  Fd f(HostPath(name), Fd::kWrite, name);
  if (!mark.torn.empty()) f.WriteAt(mark.torn, mark.at);
  f.Truncate(mark.at + static_cast<long>(mark.torn.size()));
  f.Sync();
  f.CloseFlushed();
}

LineScan DosForEachLineFrom(const std::string& name, long start, size_t maxLine,
                            const std::function<void(std::string_view line, bool tooLong, long offset)>& each) {
  LineScan scan;
  std::string path = HostPath(name);
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return scan;
  Fd f(path, Fd::kRead, name);
  constexpr size_t kPiece = 1 << 20;
  std::string line;
  bool tooLong = false;
  long lineStart = start;
  scan.end = start;
  for (long at = start;;) {
    // No bigger than what is left (a short log's read is not a megabyte's),
    // and on past the length seen, should the file have grown.
    const long left = static_cast<long>(st.st_size) - at;
    std::string piece = f.ReadAt(at, static_cast<size_t>(std::clamp<long>(left, 64 << 10, kPiece)));
    if (piece.empty()) break;
    size_t from = 0;
    for (size_t lf; (lf = piece.find('\n', from)) != std::string::npos; from = lf + 1) {
      if (!tooLong && line.size() + (lf - from) <= maxLine) {
        line.append(piece, from, lf - from);
        each(line, false, lineStart);
      } else {
        each("", true, lineStart);
      }
      line.clear();
      tooLong = false;
      lineStart = at + static_cast<long>(lf) + 1;
    }
    if (tooLong || line.size() + (piece.size() - from) > maxLine) {
      tooLong = true;
      line.clear();
    } else {
      line.append(piece, from, std::string::npos);
    }
    at += static_cast<long>(piece.size());
  }
  scan.tornLastLine = tooLong || !line.empty();
  scan.end = lineStart;
  return scan;
}

LineScan DosForEachLine(const std::string& name, size_t maxLine,
                        const std::function<void(std::string_view line, bool tooLong)>& each) {
  return DosForEachLineFrom(name, 0, maxLine, [&](std::string_view line, bool tooLong, long) { each(line, tooLong); });
}

std::vector<std::string> DosReadPieces(const std::string& name, const std::vector<std::pair<long, size_t>>& pieces) {
  std::vector<std::string> read;
  if (pieces.empty()) return read;
  Fd f(HostPath(name), Fd::kRead, name);
  for (auto [offset, size] : pieces) read.push_back(f.ReadAt(offset, size));
  return read;
}

void DosForEachPiece(const std::string& name, long from, long to, size_t pieceSize,
                     const std::function<bool(std::string_view piece, long offset)>& each) {
  Fd f(HostPath(name), Fd::kRead, name);
  std::string buffer(pieceSize, '\0');
  for (long at = from; at < to;) {
    size_t want = static_cast<size_t>(std::min<long>(static_cast<long>(pieceSize), to - at));
    ssize_t n = IoPread(f.get(), buffer.data(), want, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailErrno(errno, name);
    if (n == 0 || !each(std::string_view(buffer.data(), static_cast<size_t>(n)), at)) return;
    at += n;
  }
}

void DosWhileUnchanging(const std::string& name, const RetryQuestion& ask, const std::function<void()>& read) {
  std::string path = HostPath(name);
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) {
    read();
    return;
  }
  if (heldExclusive.count(path)) {
    read();  // this process's own change holds it
    return;
  }
  Fd f(path, Fd::kRead, name);
  f.Lock(ask, true);
  read();
}

long DosFileLength(const std::string& name) {
  struct stat st {};
  if (lstat(HostPath(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long>(st.st_size);
}

std::string DosFileStamp(const std::string& name) {
  struct stat st {};
  if (lstat(HostPath(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  return std::to_string(st.st_size) + "/" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec) + "/" + std::to_string(st.st_ino);
}

std::string DosFolderStamp(const std::string& dir) {
  std::vector<std::string> names;
  for (const Entry& e : ListDir(dir, dir))
    if (e.regular) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  std::string stamp;
  for (const std::string& n : names) stamp += n + "=" + DosFileStamp(dir + "/" + n) + ";";
  return stamp;
}

bool DosAppendAt(const std::string& name, long length, const std::string& bytes) {
  std::string path = HostPath(name);
  Fd f = length == 0 ? Fd::ForWriting(path, name) : Fd(path, Fd::kWrite, name);
  if (flock(f.get(), LOCK_EX | LOCK_NB) != 0) return false;  // another copy is at it: leave it to that one
  if (f.Length() != length) return false;
  try {
    f.WriteAt(bytes, length);
  } catch (const DosError&) {
    // A disk that filled part way leaves no torn item behind.
    try {
      f.Truncate(length);
    } catch (const DosError&) {
    }
    throw;
  }
  f.Close();
  return true;
}

void DosForEachLineBackward(const std::string& name, size_t maxLine,
                            const std::function<bool(std::string_view line, bool tooLong)>& each) {
  std::string path = HostPath(name);
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return;
  Fd f(path, Fd::kRead, name);
  constexpr long kPiece = 64 << 10;
  long end = f.Length();
  std::string carry;       // the start of the line cut by the piece boundary, read later
  bool tooLong = false;
  bool skippingTorn = true;  // the bytes after the last LF belong to no line
  while (end > 0) {
    long from = std::max(0L, end - kPiece);
    std::string piece = f.ReadAt(from, static_cast<size_t>(end - from));
    end = from;
    size_t stop = piece.size();
    while (stop > 0) {
      size_t lf = piece.rfind('\n', stop - 1);
      if (lf == std::string::npos) break;
      if (skippingTorn) {
        skippingTorn = false;
      } else {
        size_t length = stop - lf - 1;
        bool longLine = tooLong || length + carry.size() > maxLine;
        if (!each(longLine ? std::string() : piece.substr(lf + 1, length) + carry, longLine)) return;
      }
      carry.clear();
      tooLong = false;
      stop = lf;
    }
    if (skippingTorn) continue;
    // What stands before the piece's first LF is the end of a line that
    // began in an earlier piece.
    if (tooLong || stop + carry.size() > maxLine) {
      tooLong = true;
      carry.clear();
    } else {
      carry.insert(0, piece, 0, stop);
    }
  }
  if (!skippingTorn) each(tooLong ? "" : carry, tooLong);  // the first line, from the start of the file
}

std::string DosReadTail(const std::string& name, long maxBytes) {
  std::string path = HostPath(name);
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return "";
  Fd f(path, Fd::kRead, name);
  long length = f.Length();
  long from = std::max(0L, length - maxBytes);
  return f.ReadAt(from, static_cast<size_t>(length - from));
}

std::string DosWriteNewFile(const std::string& path, const std::string& bytes) {
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) dot = path.size();
  for (int k = 1;; ++k) {
    std::string candidate = k == 1 ? path : path.substr(0, dot) + "-" + std::to_string(k) + path.substr(dot);
    int fd = IoOpen(candidate, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) FailErrno(errno, candidate);
    try {
      WriteAll(fd, bytes, candidate);
    } catch (...) {
      IoClose(fd);
      IoUnlink(candidate);
      throw;
    }
    if (IoClose(fd) != 0) FailErrno(errno, candidate);
    return candidate;
  }
}

std::string DosReadFirstLine(const std::string& name, size_t maxChars) {
  return FirstLineAt(HostPath(name), name, maxChars);
}

void DosReplaceFile(const std::string& name, const std::string& bytes) { ReplaceAt(HostPath(name), bytes, name); }
void DosReplaceDerivedFile(const std::string& name, const std::string& bytes) {
  ReplaceAt(HostPath(name), bytes, name, false);
}

void DosReplaceTextFile(const std::string& name, const std::vector<std::string>& lines) {
  DosReplaceFile(name, Lines(lines));
}

void DosDeleteFile(const std::string& name) {
  if (IoUnlink(HostPath(name)) != 0) FailErrno(errno, name);
}

std::string HostReadFile(const std::string& path, long maxBytes) {
  Fd f(path, Fd::kRead, path);
  return f.ReadAt(0, static_cast<size_t>(std::min(maxBytes, f.Length())));
}

void HostReplaceFile(const std::string& path, const std::string& bytes, bool flush) {
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) Fail(doserr::kPathFileAccess, path, "A link the program will not write through");
    if (S_ISDIR(st.st_mode)) Fail(doserr::kPathFileAccess, path, "A folder has this name");
    if (!S_ISREG(st.st_mode)) Fail(doserr::kPathFileAccess, path, "Not a regular file");
  }
  std::string dir = PathFolder(path);
  struct stat ds {};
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
  if (r == 0) r = IoFsync(fd), e = errno;
  IoClose(fd);
  if (r != 0 && e != EINVAL) FailErrno(e, dir);
}

std::vector<std::string> HostOutputFolder(const std::string& dir) {
  struct stat st {};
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
  for (const Entry& e : ListDir(dir, dir)) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

void HostDeleteFile(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return;
  if (!S_ISREG(st.st_mode)) Fail(doserr::kPathFileAccess, path, "Not a regular file");
  if (IoUnlink(path) != 0) FailErrno(errno, path);
}

bool HostIsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DosIsRealFolder(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool HostSameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool HostStdoutIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool StartDirFileExists(const std::string& startDir, const std::string& file) {
  struct stat st {};
  return lstat((startDir + "/" + file).c_str(), &st) == 0;
}

std::string StartDirReadFirstLine(const std::string& startDir, const std::string& file, size_t maxChars) {
  return FirstLineAt(startDir + "/" + file, file, maxChars);
}

void StartDirReplaceTextFile(const std::string& startDir, const std::string& file,
                             const std::vector<std::string>& lines) {
  ReplaceAt(startDir + "/" + file, Lines(lines), file);
}

void DosWhileLocked(const std::string& name, const RetryQuestion& ask, const std::function<void()>& work) {
  Fd f(HostPath(name), Fd::kWrite, name);
  f.Lock(ask);
  work();
}

void DosMakeFolder(const std::string& path) {
  if (IoMkdir(path, 0755) != 0) FailErrno(errno, path);
  SyncFolderOf(path, path);
}

void DosCreateFile(const std::string& path, const std::string& bytes) {
  int fd = IoOpen(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) FailErrno(errno, path);
  try {
    WriteAll(fd, bytes, path);
    if (IoFsync(fd) != 0) FailErrno(errno, path);
    int r = IoClose(fd);
    fd = -1;
    if (r != 0) FailErrno(errno, path);
    SyncFolderOf(path, path);
  } catch (...) {
    if (fd >= 0) IoClose(fd);
    IoUnlink(path);
    throw;
  }
}

void DosRemoveFolder(const std::string& path) {
  if (IoRmdir(path) != 0) FailErrno(errno, path);
}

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
  return realpath(dir.c_str(), real) ? std::string(real) : dir;
}

void DosRenameFolder(const std::string& from, const std::string& to) {
  struct stat st {};
  if (lstat(to.c_str(), &st) == 0) Fail(doserr::kPathFileAccess, to, "Something else already has this name");
  if (IoRename(from, to) != 0) FailErrno(errno, to);
  SyncFolderOf(to, to);
}
