/*
 * Helpers shared by the host's file code: flushing a folder, writing every byte, replacing a file
 * through a temporary, and reading a first line. heldExclusive is the set that Fd's Lock fills and
 * Release empties. ReplaceAt writes, flushes, closes, renames and flushes the folder, in that
 * order, so the new bytes are on disk before the name points at them.
 */
#include "host/open_file.h"

#include <algorithm>

#include "text/text.h"

namespace hostfiles {

std::set<std::string> heldExclusive;

void SyncFolderOf(const std::string& path, const std::string& name) {
  std::string dir = PathFolder(path);
  // The folder is opened read-only only so it can be flushed.
  int fd = IoOpen(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) FailErrno(errno, name);
  int r = IoFsync(fd);
  // errno is saved before IoClose, which may change it.
  int e = errno;
  IoClose(fd);
  if (r != 0 && e != EINVAL) FailErrno(e, name);  // some file systems cannot flush a folder
}

void WriteAll(int fd, const std::string& bytes, const std::string& name) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = IoWrite(fd, bytes.data() + done, bytes.size() - done);
    // A short write goes round again for the rest, EINTR retries, and any other error throws with
    // part of the bytes written.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailErrno(errno, name);
    done += static_cast<size_t>(n);
  }
}

void ReplaceAt(const std::string& path, const std::string& bytes, const std::string& name, bool flush) {
  std::string tmpl = path + ".XXXXXX";
  int fd = IoMkstemp(tmpl, O_CLOEXEC);
  if (fd < 0) FailErrno(errno, name);
  std::string tmp = tmpl;
  try {
    struct stat st {};
    mode_t mode = 0644;
    // The temporary takes an existing regular file's permission bits, else 0644.
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 0777;
    fchmod(fd, mode);
    WriteAll(fd, bytes, name);
    if (flush && IoFsync(fd) != 0) FailErrno(errno, name);
    int r = IoClose(fd);
    // fd becomes -1 before r is checked, so the catch block does not close it a second time.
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
  // An empty file is kInputPastEnd rather than an empty line.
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

}  // namespace hostfiles
