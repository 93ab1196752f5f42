#pragma once
#include <exception>
#include <string>
#include <vector>

// Drives, directories and files in the DOS manner over POSIX. Names are
// DOS names: an optional drive ("C:") and a plain file name; lookups ignore
// case. Every failure is a DosError with the DOS error number.
struct DosError : std::exception {
  // `cause` words what really went wrong; without one, the DOS text.
  DosError(int code, std::string file, std::string cause = "");
  int code;
  std::string file;
  std::string cause;
  std::string message;
  const char* what() const noexcept override { return message.c_str(); }
};
std::string DosErrorText(int code);

namespace doserr {
constexpr int kDeviceFault = 25, kFileNotFound = 53, kDeviceIo = 57, kDiskFull = 61,
              kInputPastEnd = 62, kBadFileName = 64, kDeviceUnavailable = 68,
              kPermissionDenied = 70, kDiskNotReady = 71, kPathFileAccess = 75,
              kPathNotFound = 76;
}

// The start directory is drive C:, the current drive. HITBOOK_DRIVE_<L>
// maps letter L (C too) to a directory; every other letter is unavailable.
void DosInit(const std::string& startDir);
void DosMapDrive(char letter, const std::string& dir);  // for tests
int DosCurrentDriveNumber();                            // 1 = A:
std::string DosCurrentSubdir(char drive);  // "" for the root, "A\B" below it
std::string DosStartDir();

std::vector<std::string> DosFind(const std::string& pattern);  // "C:*.nam"
bool DosFileExists(const std::string& name);
long DosFileLength(const std::string& name);  // the file must exist
long DosEnsureFile(const std::string& name);  // created empty when absent
// The whole file in one read.
std::string DosReadFile(const std::string& name);
std::string DosReadRecord(const std::string& name, int recLen, long recNo);
void DosWriteRecord(const std::string& name, int recLen, long recNo, const std::string& data);
// Appends at record N + 1 (N = length / recLen, rounded) under an exclusive
// lock and returns that number; returns 0 and writes nothing when the new
// number would exceed maxRecord.
long DosAppendRecord(const std::string& name, int recLen, const std::string& data, long maxRecord);
std::string DosReadFirstLine(const std::string& name);
// Writes the lines, each ended by CR LF, to a new file renamed over the old.
void DosReplaceTextFile(const std::string& name, const std::vector<std::string>& lines);
void DosDeleteFile(const std::string& name);
