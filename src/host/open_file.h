#pragma once
// What the host's file calls share: an open file (never blocking, never
// following a link, locked with a wait that asks), and the ways a file is
// written whole. For host/*.cpp alone; the program sees host/dos.h.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "host/dos.h"
#include "host/dos_host.h"
#include "host/io_calls.h"

namespace hostfiles {

using namespace doshost;

// Files this process holds exclusively: a read of one under its shared lock
// runs straight away, as the holder's own read (a second lock would wait on
// the first for ever).
extern std::set<std::string> heldExclusive;

// A rename or a new file lasts a power cut only once its folder is flushed.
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

// All the bytes to an open file, however many writes it takes.
void WriteAll(int fd, const std::string& bytes, const std::string& name);
// Writes `bytes` to a new file beside `path` and renames it over `path`. The
// temporary's name is unique, so two copies saving at once both succeed.
void ReplaceAt(const std::string& path, const std::string& bytes, const std::string& name, bool flush = true);
// The first line of a file, CR or LF ending it, cut at `maxChars`.
std::string FirstLineAt(const std::string& path, const std::string& name, size_t maxChars);
// Lines as a text file holds them, each ending CR LF.
std::string Lines(const std::vector<std::string>& lines);

}  // namespace hostfiles
