#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

// The file calls of the drive-and-file layer, all made through here: each
// is counted and written down in order (with the file it touched), and a
// test may make the Nth call fail with an error, or end the process right
// there as a power cut would. Nothing else of the program reads the plan.
enum class IoCall { kOpen, kRead, kWrite, kFsync, kRename, kUnlink, kClose, kTruncate, kMkdir, kRmdir };
const char* IoCallName(IoCall call);

struct IoFaultPlan {
  long failAt = 0;   // the call that fails (1 = the first after the plan is set); 0 for none
  int error = 5;     // the errno it fails with (EIO)
  bool kill = false; // end the process there (SIGKILL) instead
  // A failing write first writes this many of its bytes, as a disk that
  // fills part way through does.
  size_t partial = 0;
  // After the planned failure, every call from number `failToo` on whose
  // file names `failTooWhere` fails as well: a fault that does not go away.
  long failToo = 0;
  std::string failTooWhere = {};
};
// Sets the plan and starts the count and the journal afresh.
void IoSetFaultPlan(IoFaultPlan plan);
bool IoFaultHappened();  // the planned call was reached
struct IoRecord {
  IoCall call;
  std::string file;        // the path, or the folder for a folder's flush
  bool writable = false;   // opened for writing (an open, or a close of one)
};
const std::vector<IoRecord>& IoJournal();

int IoOpen(const std::string& path, int flags, mode_t mode = 0);
int IoMkstemp(std::string& pathTemplate, int flags);  // as mkostemp
ssize_t IoPread(int fd, void* buf, size_t count, off_t offset);
ssize_t IoPwrite(int fd, const void* buf, size_t count, off_t offset);
ssize_t IoWrite(int fd, const void* buf, size_t count);
int IoFsync(int fd);
int IoSyncfs(int fd);  // the whole file system of fd's file: journalled as a flush
int IoRename(const std::string& from, const std::string& to);
int IoUnlink(const std::string& path);
int IoClose(int fd);
int IoFtruncate(int fd, off_t length);
int IoMkdir(const std::string& path, mode_t mode);
int IoRmdir(const std::string& path);
