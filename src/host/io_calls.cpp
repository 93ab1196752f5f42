/*
 * Wraps each file call of the layer so that it is counted, journalled with its file and whether it
 * writes, and may be made to fail by a plan a test sets. Fails is the gate: every wrapper calls it
 * first and makes the real call only when it returns false. openFiles maps descriptors to paths so
 * calls given a descriptor can journal their file; entries are added on a successful open and
 * dropped on close. IoSetFaultPlan resets the count, the flag and the journal, so a plan's numbers
 * start at the call after it.
 */
#include "host/io_calls.h"

#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <algorithm>
#include <map>

namespace {

IoFaultPlan plan;
long calls = 0;
bool happened = false;
std::vector<IoRecord> journal;
struct OpenFile {
  std::string path;
  bool writable;
};
std::map<int, OpenFile> openFiles;  // fd -> what it is, for the journal

// Counts the call; true when it is the one planned to fail (errno is set).
bool Fails(IoCall call, const std::string& file, bool writable = false) {
  // Failing calls are counted and journalled too, so they take a number.
  ++calls;
  journal.push_back({call, file, writable});
  // The lasting fault starts only after the planned failure, from call failToo on, for files whose
  // path contains failTooWhere; an empty failTooWhere turns it off. With failAt 3 and failToo 5,
  // calls 5 on that name the text fail.
  if (plan.failToo != 0 && calls >= plan.failToo && plan.failTooWhere.size() && file.find(plan.failTooWhere) != std::string::npos &&
      happened) {
    errno = plan.error;
    return true;
  }
  if (plan.failAt == 0 || calls != plan.failAt) return false;
  happened = true;
  // With kill set, SIGKILL ends the process here and nothing after it runs.
  if (plan.kill) raise(SIGKILL);
  errno = plan.error;
  return true;
}

std::string FileOf(int fd) {
  auto it = openFiles.find(fd);
  return it == openFiles.end() ? "" : it->second.path;
}

}  // namespace

const char* IoCallName(IoCall call) {
  static const char* const kNames[] = {"open", "read", "write", "fsync", "rename", "unlink", "close", "truncate", "mkdir", "rmdir"};
  // Indexed by IoCall's value, so the order must follow the enum.
  return kNames[static_cast<int>(call)];
}

void IoSetFaultPlan(IoFaultPlan p) {
  plan = p;
  calls = 0;
  happened = false;
  journal.clear();
}

bool IoFaultHappened() { return happened; }
const std::vector<IoRecord>& IoJournal() { return journal; }

int IoOpen(const std::string& path, int flags, mode_t mode) {
  bool writable = (flags & (O_WRONLY | O_RDWR)) != 0;
  if (Fails(IoCall::kOpen, path, writable)) return -1;
  int fd = open(path.c_str(), flags, mode);
  if (fd >= 0) openFiles[fd] = {path, writable};
  return fd;
}

int IoMkstemp(std::string& pathTemplate, int flags) {
  // The journal keeps the template with its X's, as Fails runs before mkostemp fills them in;
  // openFiles gets the real name.
  if (Fails(IoCall::kOpen, pathTemplate, true)) return -1;
  int fd = mkostemp(pathTemplate.data(), flags);
  if (fd >= 0) openFiles[fd] = {pathTemplate, true};
  return fd;
}

ssize_t IoPread(int fd, void* buf, size_t count, off_t offset) {
  if (Fails(IoCall::kRead, FileOf(fd))) return -1;
  return pread(fd, buf, count, offset);
}

ssize_t IoPwrite(int fd, const void* buf, size_t count, off_t offset) {
  if (Fails(IoCall::kWrite, FileOf(fd))) {
    int e = errno;
    // A planned write failure may first truly write up to `partial` bytes. It then gives -1 with
    // the planned errno, restored because pwrite may change it.
    if (plan.partial > 0) (void)!pwrite(fd, buf, std::min(count, plan.partial), offset);
    errno = e;
    return -1;
  }
  return pwrite(fd, buf, count, offset);
}

ssize_t IoWrite(int fd, const void* buf, size_t count) {
  if (Fails(IoCall::kWrite, FileOf(fd))) return -1;
  return write(fd, buf, count);
}

int IoFsync(int fd) {
  if (Fails(IoCall::kFsync, FileOf(fd))) return -1;
  return fsync(fd);
}

int IoSyncfs(int fd) {
  if (Fails(IoCall::kFsync, FileOf(fd))) return -1;
  return syncfs(fd);
}

int IoRename(const std::string& from, const std::string& to) {
  if (Fails(IoCall::kRename, to)) return -1;
  return rename(from.c_str(), to.c_str());
}

int IoMkdir(const std::string& path, mode_t mode) {
  if (Fails(IoCall::kMkdir, path)) return -1;
  return mkdir(path.c_str(), mode);
}

int IoRmdir(const std::string& path) {
  if (Fails(IoCall::kRmdir, path)) return -1;
  return rmdir(path.c_str());
}

int IoUnlink(const std::string& path) {
  if (Fails(IoCall::kUnlink, path)) return -1;
  return unlink(path.c_str());
}

int IoClose(int fd) {
  // The entry goes before Fails, so even a planned close failure forgets the descriptor, and the
  // close is journalled with the path it had.
  auto it = openFiles.find(fd);
  OpenFile file = it == openFiles.end() ? OpenFile{"", false} : it->second;
  openFiles.erase(fd);
  if (Fails(IoCall::kClose, file.path, file.writable)) {
    close(fd);  // a failed close still frees the descriptor
    return -1;
  }
  return close(fd);
}

int IoFtruncate(int fd, off_t length) {
  if (Fails(IoCall::kTruncate, FileOf(fd))) return -1;
  return ftruncate(fd, length);
}
