/*
 * Implements the file operations declared in host/dos.h over POSIX. Each takes a DOS name,
 * resolves it through HostPath and works through an Fd for reads, writes, truncation, flushing and
 * locks. Changes of shared files run under the file's exclusive lock, DosWhileUnchanging under its
 * shared one, and on a failed write the earlier bytes and length go back before the error is
 * rethrown. The line readers go a piece at a time, so memory stays bounded by the piece and
 * maxLine, not the file.
 */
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
#include "host/open_file.h"
#include "text/text.h"

using namespace hostfiles;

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
  // An entry already there, of any kind, gives its lstat size without being opened; only an absent
  // one is created.
  if (lstat(path.c_str(), &st) == 0) return static_cast<long>(st.st_size);
  Fd f(path, Fd::kCreate, name);
  return f.Length();
}

std::string DosReadFile(const std::string& name, long maxBytes) {
  Fd f(HostPath(name), Fd::kRead, name);
  // A file longer than maxBytes is cut to its first maxBytes.
  return f.ReadAt(0, static_cast<size_t>(std::min(maxBytes, f.Length())));
}

std::string DosReadRecord(const std::string& name, int recLen, long recNo) {
  Fd f(HostPath(name), Fd::kRead, name);
  // Records count from 1: record 3 of 100 bytes starts at byte 200.
  std::string rec = f.ReadAt((recNo - 1) * recLen, static_cast<size_t>(recLen));
  rec.resize(static_cast<size_t>(recLen), '\0');  // past the end a record reads as zero bytes
  return rec;
}


bool DosWriteRecords(const std::string& name, const RetryQuestion& ask, int recLen, long maxRecords,
                     const std::function<std::optional<RecordWrites>(const std::string& existing)>& plan,
                     const std::function<void()>& undoOnFailure) {
  Fd f = Fd::ForWriting(HostPath(name), name);
  // The lock is taken before the length is read, so plan sees the file as it is while no other
  // copy writes it.
  f.Lock(ask);
  const long length = f.Length();
  std::optional<RecordWrites> writes =
      plan(f.ReadAt(0, static_cast<size_t>(std::min(length, maxRecords * recLen + 1))));
  // A refusal writes nothing.
  if (!writes) return false;
  std::map<long, std::string> old;
  try {
    for (auto& [recNo, rec] : *writes) {
      // Thrown inside the try, so any record already written goes back.
      if (recNo < 1) throw DosError(doserr::kBadFileName, name, "record " + std::to_string(recNo));
      // The old bytes are saved first; past the end they come short or empty.
      std::string was = f.ReadAt((recNo - 1) * recLen, static_cast<size_t>(recLen));
      old[recNo] = was;
      // Each record is padded with zero bytes or cut to exactly recLen.
      rec.resize(static_cast<size_t>(recLen), '\0');
      f.WriteAt(rec, (recNo - 1) * recLen);
    }
    f.Sync();
  } catch (const DosError&) {
    // All or none: each record touched goes back (a full disk may have taken
    // part of one), then the file's length, as far as the disk lets them.
    for (const auto& [recNo, was] : old) {
      try {
        // Only records that began within the old length are written back; the appended ones go
        // with the truncation below.
        if ((recNo - 1) * recLen < length) f.WriteAt(was, (recNo - 1) * recLen);
      } catch (const DosError&) {
      }
    }
    try {
      if (f.Length() != length) f.Truncate(length);
    } catch (const DosError&) {
    }
    // Errors met while restoring are swallowed, so the first error is the one rethrown, after
    // undoOnFailure.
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
  // Example: a file of 100000 bytes gives from 34464 and a tail of 65536 bytes.
  long from = std::max(0L, length - kTail);
  std::string tail = f.ReadAt(from, static_cast<size_t>(length - from));
  AppendMark mark;
  mark.at = length;
  std::string opening;
  // Three cases: a tail ending in LF, or empty, appends at the end; a torn line after an LF is
  // replaced from just after that LF; a torn tail with no LF is the whole file's one line when
  // from is 0, and is replaced from byte 0.
  if (!tail.empty() && tail.back() != '\n') {
    size_t lf = tail.rfind('\n');
    if (lf == std::string::npos && from > 0) {
      // The line runs past the 64 KiB tail, so the write starts at the old end and compose is
      // shown no lines.
      opening = "\n";  // a torn line longer than any line is kept, closed, as the damage it is
    } else {
      // A torn last line was never an entry: the new lines take its place.
      mark.at = from + static_cast<long>(lf == std::string::npos ? 0 : lf + 1);
      mark.torn = tail.substr(static_cast<size_t>(mark.at - from));
    }
  }
  // The complete lines only, torn part excluded; the first may start mid-line when from is above
  // 0.
  std::string complete = opening.empty() ? tail.substr(0, static_cast<size_t>(mark.at - from)) : "";
  std::string lines = opening + compose(complete);
  try {
    f.WriteAt(lines, mark.at);
    // New lines shorter than the torn line would leave its end behind, so the file is cut after
    // them.
    if (!mark.torn.empty() && mark.torn.size() > lines.size()) f.Truncate(mark.at + static_cast<long>(lines.size()));
    f.Sync();
  } catch (const DosError&) {
    try {
      // Puts the torn line and the old length back.
      DosCutBack(name, mark);
    } catch (const DosError&) {
    }
    throw;
  }
  f.CloseFlushed();
  return mark;
}

// Example: mark at 900 with a torn line of 40 bytes writes those 40 bytes at 900 and cuts the file
// to 940.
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
  // A missing file returns end 0, not start, with no torn line.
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
    // Left comes from the size seen at the start: 10 KiB left still asks for 64 KiB, which may
    // bring bytes written since, and a read past the end comes back short or empty.
    std::string piece = f.ReadAt(at, static_cast<size_t>(std::clamp<long>(left, 64 << 10, kPiece)));
    if (piece.empty()) break;
    size_t from = 0;
    for (size_t lf; (lf = piece.find('\n', from)) != std::string::npos; from = lf + 1) {
      // A line may be built over several pieces; once it passes maxLine it is handed over empty.
      if (!tooLong && line.size() + (lf - from) <= maxLine) {
        line.append(piece, from, lf - from);
        each(line, false, lineStart);
      } else {
        each("", true, lineStart);
      }
      line.clear();
      tooLong = false;
      // The offset of the next line's first byte.
      lineStart = at + static_cast<long>(lf) + 1;
    }
    // Bytes after the piece's last LF carry over to the next piece, unless they already pass
    // maxLine; then only the tooLong flag carries.
    if (tooLong || line.size() + (piece.size() - from) > maxLine) {
      tooLong = true;
      line.clear();
    } else {
      line.append(piece, from, std::string::npos);
    }
    at += static_cast<long>(piece.size());
  }
  // Anything after the last LF is a torn last line; end stays at the byte after that LF.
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
  // An empty list opens nothing, so a missing file does not throw.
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
    // At most pieceSize bytes per read, and never past `to`.
    size_t want = static_cast<size_t>(std::min<long>(static_cast<long>(pieceSize), to - at));
    ssize_t n = IoPread(f.get(), buffer.data(), want, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailErrno(errno, name);
    // The end of the file or a false from `each` stops the reading.
    if (n == 0 || !each(std::string_view(buffer.data(), static_cast<size_t>(n)), at)) return;
    at += n;
  }
}

void DosWhileUnchanging(const std::string& name, const RetryQuestion& ask, const std::function<void()>& read) {
  std::string path = HostPath(name);
  struct stat st {};
  // No file: nothing to lock against, and a read of it finds nothing.
  if (lstat(path.c_str(), &st) != 0) {
    read();
    return;
  }
  // heldExclusive holds this process's exclusive locks.
  if (heldExclusive.count(path)) {
    read();  // this process's own change holds it
    return;
  }
  Fd f(path, Fd::kRead, name);
  // The shared lock is waited for through `ask`; `read` runs while f holds it.
  f.Lock(ask, true);
  read();
}

long DosFileLength(const std::string& name) {
  struct stat st {};
  // Measured with lstat, so a link, even to a regular file, gives -1.
  if (lstat(HostPath(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long>(st.st_size);
}

std::string DosFileStamp(const std::string& name) {
  struct stat st {};
  if (lstat(HostPath(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  // Written as size/seconds.nanoseconds/inode; a link, like a missing file, gives "".
  return std::to_string(st.st_size) + "/" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec) + "/" + std::to_string(st.st_ino);
}

// `dir` is a host folder, not a DOS name. Names are sorted, so the stamp does not depend on
// listing order; each entry is name=stamp followed by ';'.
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
  // Only length 0 may make the file; otherwise it must already be there.
  Fd f = length == 0 ? Fd::ForWriting(path, name) : Fd(path, Fd::kWrite, name);
  // LOCK_NB: no waiting, the lock is tried once.
  if (flock(f.get(), LOCK_EX | LOCK_NB) != 0) return false;  // another copy is at it: leave it to that one
  // A different length means another copy has appended or cut it since the caller looked.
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
  // Closed without a flush.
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
  // The first LF met from the end is the file's last one, and what follows it is passed over.
  bool skippingTorn = true;  // the bytes after the last LF belong to no line
  while (end > 0) {
    // Pieces of 64 KiB are read from the end back, so lines come out last first: "a\nbb\nc" gives
    // "bb", then "a", and "c" is passed over.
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
        // The line runs from after this LF to the previous stop, then on into carry, the part read
        // from a later piece.
        size_t length = stop - lf - 1;
        bool longLine = tooLong || length + carry.size() > maxLine;
        if (!each(longLine ? std::string() : piece.substr(lf + 1, length) + carry, longLine)) return;
      }
      carry.clear();
      tooLong = false;
      stop = lf;
    }
    // No LF in the piece yet: it all belongs to the torn end and is dropped.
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
  // Once every piece is read, carry holds the file's first line, from byte 0 to its first LF; the
  // return of `each` no longer matters here.
  if (!skippingTorn) each(tooLong ? "" : carry, tooLong);  // the first line, from the start of the file
}

std::string DosReadTail(const std::string& name, long maxBytes) {
  std::string path = HostPath(name);
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return "";
  Fd f(path, Fd::kRead, name);
  long length = f.Length();
  // A file shorter than maxBytes is read whole.
  long from = std::max(0L, length - maxBytes);
  return f.ReadAt(from, static_cast<size_t>(length - from));
}

std::string DosWriteNewFile(const std::string& path, const std::string& bytes) {
  size_t dot = path.rfind('.');
  // A dot counts only in the last path part: "out/report" numbers as "out/report-2".
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) dot = path.size();
  for (int k = 1;; ++k) {
    std::string candidate = k == 1 ? path : path.substr(0, dot) + "-" + std::to_string(k) + path.substr(dot);
    // O_EXCL moves on to the next number when the name exists; O_NOFOLLOW refuses to write through
    // a link.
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
    // Written without a flush.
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

void DosWhileLocked(const std::string& name, const RetryQuestion& ask, const std::function<void()>& work) {
  // Opened for writing, so the file must already exist.
  Fd f(HostPath(name), Fd::kWrite, name);
  f.Lock(ask);
  work();
}

void DosCreateFile(const std::string& path, const std::string& bytes) {
  // Fails when anything stands at the path, a link included.
  int fd = IoOpen(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) FailErrno(errno, path);
  try {
    WriteAll(fd, bytes, path);
    // The file is flushed, then its folder, so the new name lasts.
    if (IoFsync(fd) != 0) FailErrno(errno, path);
    int r = IoClose(fd);
    // Set before the check, so a failed close is not closed again below.
    fd = -1;
    if (r != 0) FailErrno(errno, path);
    SyncFolderOf(path, path);
  } catch (...) {
    if (fd >= 0) IoClose(fd);
    // Any failure after the open removes what was made.
    IoUnlink(path);
    throw;
  }
}

