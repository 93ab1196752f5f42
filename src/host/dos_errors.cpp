/*
 * Turns POSIX errno values and DOS error numbers into DosError exceptions with a message for the
 * user. FailErrno maps an errno to the nearest DOS number and, for the few causes those numbers
 * cannot tell apart, adds its own wording; the DosError constructor then builds the message from
 * that cause, or the DOS text, and the file name.
 */
#include <cerrno>

#include "host/dos_host.h"

namespace {

// Any errno not listed here becomes Path/File access error.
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

}  // namespace

namespace doshost {

[[noreturn]] void Fail(int code, const std::string& name, const std::string& cause) {
  throw DosError(code, name, cause);
}
// EEXIST, for one, reaches the default case of FromErrno and is thrown as code 75 with the cause
// "Something else already has this name".
[[noreturn]] void FailErrno(int e, const std::string& name) { Fail(FromErrno(e), name, CauseOf(e)); }

}  // namespace doshost

// Example: code 53 and "run/DEMO.NAM" with no cause give the message "File not found:
// run/DEMO.NAM"; an empty file name leaves the cause alone.
DosError::DosError(int c, std::string f, std::string why)
    : code(c), file(std::move(f)), cause(why.empty() ? DosErrorText(c) : std::move(why)) {
  message = cause + (file.empty() ? "" : ": " + file);
}

// Code 70, so a caller testing codes sees it as permission denied, with its own cause instead of
// the DOS text.
DosBusy::DosBusy(std::string f) : DosError(doserr::kPermissionDenied, std::move(f), "In use by another copy") {}

// A number with no text here reads "DOS error " and the number.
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

